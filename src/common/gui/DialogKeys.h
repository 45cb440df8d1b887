#pragma once

#include <QObject>

class QAbstractButton;
class QDialog;

// The keys of the entry dialogs: Enter moves to the next field, Up and Down
// to the previous and next, Esc cancels and, where a confirm button is
// given, F9 presses it.
// Lists keep Up and Down for choosing; multi-line fields keep Enter.
class DialogKeys : public QObject
{
    Q_OBJECT

public:
    // With `escapeCancels` false, Esc does nothing (dialogs that are only
    // closed by their buttons).
    static DialogKeys* install(QDialog* dialog, QAbstractButton* confirmButton = nullptr,
                               bool escapeCancels = true);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogKeys(QDialog* dialog, QAbstractButton* confirmButton, bool escapeCancels);

    QDialog* m_dialog;
    QAbstractButton* m_confirmButton;
    bool m_escapeCancels;
};
