/*
 * Filters a combo box's events. Arrows, Home, End and the page keys move the current kind without
 * activating it, and Enter calls the choose callback. The wheel and printable keys are swallowed.
 */
#include "KindListKeys.h"

#include <QComboBox>
#include <QKeyEvent>

KindListKeys::KindListKeys(QComboBox* list, std::function<void()> choose)
    : QObject(list)
    , m_list(list)
    , m_choose(std::move(choose))
{
    list->installEventFilter(this);
}

bool KindListKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel)
        return true;
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Any modifier other than the keypad flag lets the key through to the combo box.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false; // Alt+Down and the like open the list
    const int last = m_list->count() - 1;
    // at is -1 when no kind is chosen: Up gives qMax(-2, 0) = 0, and Down gives 0 too unless the
    // list is empty.
    const int at = m_list->currentIndex();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_choose();
        return true;
    case Qt::Key_Up:
        m_list->setCurrentIndex(qMax(at - 1, 0));
        return true;
    case Qt::Key_Down:
        m_list->setCurrentIndex(qMin(at + 1, last));
        return true;
    case Qt::Key_Home:
    case Qt::Key_PageUp:
        m_list->setCurrentIndex(0);
        return true;
    case Qt::Key_End:
    case Qt::Key_PageDown:
        m_list->setCurrentIndex(last);
        return true;
    // Space returns false, so the combo box still receives it.
    default:
        // Typed letters would pick a kind by its first letter.
        return !key->text().isEmpty() && key->text().at(0).isPrint() && key->key() != Qt::Key_Space;
    }
}
