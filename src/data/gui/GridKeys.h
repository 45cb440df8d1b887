#pragma once

#include <QObject>
#include <functional>

class QAbstractItemView;

// The keys of a list screen's grid: Insert adds, Enter edits, Delete
// deletes, Space searches and Esc closes. A key without a command is left
// to the grid; keys held with Ctrl, Alt or Shift always are.
struct GridCommands
{
    std::function<void()> insert;
    std::function<void()> edit;
    std::function<void()> remove;
    std::function<void()> find;
    std::function<void()> close;
};

class GridKeys : public QObject
{
    Q_OBJECT

public:
    static GridKeys* install(QAbstractItemView* grid, GridCommands commands);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GridKeys(QAbstractItemView* grid, GridCommands commands);
    const std::function<void()>* commandFor(int key) const;

    GridCommands m_commands;
};
