#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QDialog;
class QWidget;

// The keys of the entry dialogs: Enter moves to the next field, Up and Down
// to the previous and next, Esc cancels and F9 presses the dialog's confirm
// button (the one ButtonRow made, or the one given here). Enter on a focused
// push button presses it. A dialog has one set of keys: installing again
// returns the same one.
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
    // The button F9 presses in `dialog`, installing the keys if need be.
    static void setConfirmButton(QDialog* dialog, QAbstractButton* confirmButton);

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
    explicit DialogKeys(QDialog* dialog);
    static DialogKeys* of(QDialog* dialog);
    bool handleKey(QWidget* focus, int key);

    QDialog* m_dialog;
    QPointer<QAbstractButton> m_confirmButton;
    bool m_escapeCancels = true;
};
