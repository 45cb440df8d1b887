#include "DialogKeys.h"

#include "DayEdit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

const char keepEnterProperty[] = "hanvaraKeepsEnter";
const char keepEscapeProperty[] = "hanvaraKeepsEscape";
const char keepKeysProperty[] = "hanvaraKeepsKeys";

// The control a focused widget belongs to: the line edit inside an editable
// list, a date edit or a spin box stands for that control.
QWidget* controlOf(QWidget* widget)
{
    const QWidget* window = widget->window();
    for (QWidget* parent = widget->parentWidget(); parent && parent != window;
         parent = parent->parentWidget()) {
        if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent))
            return parent;
    }
    return widget;
}

bool insideKeyKeeper(const QWidget* widget)
{
    const QWidget* window = widget->window();
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget())
        if (w->property(keepKeysProperty).toBool())
            return true;
    return false;
}

bool takesFocus(const QWidget* candidate, const QWidget* from)
{
    return candidate->isVisible() && candidate->isEnabled() && (candidate->focusPolicy() & Qt::TabFocus)
        && candidate->window() == from->window() && candidate != from && !from->isAncestorOf(candidate);
}

enum class Kind
{
    Field,
    List,
    MultiLine,
    Grid,
    PushButton
};

Kind kindOf(const QWidget* control)
{
    if (qobject_cast<const QComboBox*>(control))
        return Kind::List;
    if (qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control))
        return Kind::MultiLine;
    if (qobject_cast<const QAbstractItemView*>(control))
        return Kind::Grid;
    if (qobject_cast<const QPushButton*>(control) || qobject_cast<const QToolButton*>(control))
        return Kind::PushButton;
    return Kind::Field;
}

bool movesOn(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up || key == Qt::Key_Down
        || key == Qt::Key_F9;
}

} // namespace

DialogKeys::DialogKeys(QDialog* dialog)
    : QObject(dialog)
    , m_dialog(dialog)
{
    // Every child that can take the focus, now and later, goes through the filter.
    qApp->installEventFilter(this);
}

DialogKeys* DialogKeys::of(QDialog* dialog)
{
    if (auto* keys = dialog->findChild<DialogKeys*>(QString(), Qt::FindDirectChildrenOnly))
        return keys;
    return new DialogKeys(dialog);
}

DialogKeys* DialogKeys::install(QDialog* dialog, QAbstractButton* confirmButton, bool escapeCancels)
{
    DialogKeys* keys = of(dialog);
    if (confirmButton)
        keys->m_confirmButton = confirmButton;
    keys->m_escapeCancels = escapeCancels;
    return keys;
}

void DialogKeys::setConfirmButton(QDialog* dialog, QAbstractButton* confirmButton)
{
    of(dialog)->m_confirmButton = confirmButton;
}

void DialogKeys::keepEnter(QWidget* field)
{
    field->setProperty(keepEnterProperty, true);
}

void DialogKeys::keepEscape(QWidget* control)
{
    control->setProperty(keepEscapeProperty, true);
}

void DialogKeys::keepKeys(QWidget* control)
{
    control->setProperty(keepKeysProperty, true);
}

void DialogKeys::focusNext(QWidget* field, bool forward)
{
    QWidget* from = controlOf(field);
    QWidget* next = from;
    do {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    } while (next != from && !takesFocus(next, from));
    if (next != from)
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // Only the key's first delivery counts: a key a widget passed on to its
    // parents is not typed again.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_dialog)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return false;
    // On a real display the key may reach the line edit inside the focused
    // list or date edit first.
    QWidget* focus = m_dialog->focusWidget();
    if (focus && (widget == focus || focus->isAncestorOf(widget)))
        return handleKey(widget, key->key());
    // With no field focused the dialog gets the keys itself; then only the
    // dialog's own keys count.
    const bool dialogKey = key->key() == Qt::Key_Escape || key->key() == Qt::Key_F9;
    return widget == m_dialog && !focus && dialogKey && handleKey(widget, key->key());
}

bool DialogKeys::handleKey(QWidget* focus, int key)
{
    QWidget* control = controlOf(focus);
    const Kind kind = kindOf(control);
    if (key != Qt::Key_Escape && key != Qt::Key_F9 && insideKeyKeeper(control))
        return false;
    // A date field is left (or the dialog confirmed from it) only with a
    // whole date in it.
    if (auto* day = qobject_cast<DayEdit*>(control); day && movesOn(key) && !day->checkEntry())
        return true;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (kind == Kind::Grid || control->property(keepEnterProperty).toBool())
            return false;
        if (kind == Kind::PushButton) {
            static_cast<QAbstractButton*>(control)->click();
            return true;
        }
        focusNext(control, true);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (kind == Kind::List || kind == Kind::MultiLine || kind == Kind::Grid)
            return false;
        focusNext(control, key == Qt::Key_Down);
        return true;
    case Qt::Key_F9:
        if (!m_confirmButton || !m_confirmButton->isEnabled())
            return false;
        m_confirmButton->click();
        return true;
    case Qt::Key_Escape:
        if (control->property(keepEscapeProperty).toBool())
            return false;
        if (m_escapeCancels)
            m_dialog->reject();
        return true;
    default:
        return false;
    }
}
