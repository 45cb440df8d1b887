/*
 * Installs an event filter, owned by the grid, that maps Insert, Enter, Delete, Space and Escape
 * to the given commands. A key whose command is empty passes on to the grid.
 */
#include "GridKeys.h"

#include <QAbstractItemView>
#include <QKeyEvent>

GridKeys* GridKeys::install(QAbstractItemView* grid, GridCommands commands)
{
    return new GridKeys(grid, std::move(commands));
}

GridKeys::GridKeys(QAbstractItemView* grid, GridCommands commands)
    : QObject(grid)
    , m_commands(std::move(commands))
{
    grid->installEventFilter(this);
}

const std::function<void()>* GridKeys::commandFor(int key) const
{
    switch (key) {
    case Qt::Key_Insert:
        return &m_commands.insert;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return &m_commands.edit;
    case Qt::Key_Delete:
        return &m_commands.remove;
    case Qt::Key_Space:
        return &m_commands.find;
    case Qt::Key_Escape:
        return &m_commands.close;
    default:
        return nullptr;
    }
}

bool GridKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Any modifier except the keypad flag lets the key through, so keypad Enter still edits but
    // Ctrl+Delete does not delete.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const std::function<void()>* command = commandFor(key->key());
    if (!command || !*command)
        return false;
    (*command)();
    // Consumed, so the grid does not also handle a key that ran a command.
    return true;
}
