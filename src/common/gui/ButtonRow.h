#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QWidget;

// The confirm and cancel buttons at the bottom right of an entry dialog.
// Neither is a default button, so Enter in a field moves on instead of
// pressing one. They are named "btnOk" and "btnCancel". The confirm button
// is the one F9 presses (DialogKeys); a dialog that places its buttons
// itself makes its confirm button with confirmButton() for the same reason.
struct ButtonRow
{
    QPushButton* confirm = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* layout = nullptr;

    // Lays the dialog out: `content` above, the button row below it.
    static ButtonRow below(QDialog* dialog, QLayout* content,
                           const QString& confirmText = QStringLiteral("확인"),
                           const QString& cancelText = QStringLiteral("취소"));

    // The confirm button of `dialog`, placed by the caller; F9 presses it.
    static QPushButton* confirmButton(QDialog* dialog, const QString& text,
                                      const QString& objectName = QStringLiteral("btnOk"));

    // A push button that Enter elsewhere in its dialog never presses.
    static QPushButton* plainButton(const QString& text, QWidget* parent, const QString& objectName = {});
};
