#pragma once

#include <QObject>

class QAbstractButton;
class QDialog;
class QWidget;

// The keys of the entry dialogs: Enter moves to the next field, Up and Down
// to the previous and next, Esc cancels and, where a confirm button is
// given, F9 presses it. Enter on a focused push button presses it.
//
// A widget's own handling comes first: lists and multi-line fields keep Up
// and Down (a memo takes a line break with Shift+Enter), grids keep Enter,
// Up and Down, and a field marked with keepEnter() (a lookup field) gets its
// Enter and moves on itself.
// The line edit inside an editable list, a date edit or a spin box counts
// as that control, so the focus leaves the whole control.
class DialogKeys : public QObject
{
    Q_OBJECT

public:
    // With `escapeCancels` false, Esc does nothing (dialogs that are only
    // closed by their buttons).
    static DialogKeys* install(QDialog* dialog, QAbstractButton* confirmButton = nullptr,
                               bool escapeCancels = true);

    // Leaves Enter to `field` itself: its handler does the work and calls
    // focusNext() when the focus is to move on.
    static void keepEnter(QWidget* field);
    // Leaves Esc to `control` (a lookup list that closes itself on Esc).
    static void keepEscape(QWidget* control);
    // Leaves Enter, Up and Down to `control` and everything inside it (an
    // embedded web page scrolls and follows links with them); Esc still
    // cancels.
    static void keepKeys(QWidget* control);

    // Moves the focus from `field` (or the control it is part of) to the
    // next or previous field of its window, as Enter and Up do.
    static void focusNext(QWidget* field, bool forward = true);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogKeys(QDialog* dialog, QAbstractButton* confirmButton, bool escapeCancels);
    bool handleKey(QWidget* focus, int key);

    QDialog* m_dialog;
    QAbstractButton* m_confirmButton;
    bool m_escapeCancels;
};
