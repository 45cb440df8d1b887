#include "DialogKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Moves the focus as Tab or Shift+Tab would.
void moveFocus(QWidget* from, bool forward)
{
    QWidget* next = from;
    do {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    } while (next != from
             && !(next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)
                  && next->window() == from->window()));
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace

DialogKeys::DialogKeys(QDialog* dialog, QAbstractButton* confirmButton, bool escapeCancels)
    : QObject(dialog)
    , m_dialog(dialog)
    , m_confirmButton(confirmButton)
    , m_escapeCancels(escapeCancels)
{
}

DialogKeys* DialogKeys::install(QDialog* dialog, QAbstractButton* confirmButton, bool escapeCancels)
{
    auto* keys = new DialogKeys(dialog, confirmButton, escapeCancels);
    // Every child that can take the focus, now and later, goes through the filter.
    qApp->installEventFilter(keys);
    return keys;
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_dialog)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const bool isList = qobject_cast<QComboBox*>(widget) != nullptr;
    const bool isMultiLine = qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget);
    const bool isButton = qobject_cast<QAbstractButton*>(widget) != nullptr;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isMultiLine || isButton)
            return false;
        moveFocus(widget, true);
        return true;
    case Qt::Key_Down:
        if (isList || isMultiLine)
            return false;
        moveFocus(widget, true);
        return true;
    case Qt::Key_Up:
        if (isList || isMultiLine)
            return false;
        moveFocus(widget, false);
        return true;
    case Qt::Key_F9:
        if (!m_confirmButton)
            return false;
        m_confirmButton->click();
        return true;
    case Qt::Key_Escape:
        if (m_escapeCancels)
            m_dialog->reject();
        return true;
    default:
        return false;
    }
}
