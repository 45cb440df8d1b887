#pragma once

#include "salon/FormulaLine.h"

#include <QTableWidget>

// The lines of a colour formula as a grid typed by keyboard alone: typing
// starts a cell, Enter moves to the next cell (the next line's first at a
// line's end), Up and Down move between lines and Down below the last line
// adds one, Insert adds a line after the current one, Delete removes it.
// Enter in the last cell leaves the grid (walkedOut).
class FormulaGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit FormulaGrid(QWidget* parent = nullptr);

    void setLines(const FormulaLines& lines);
    // The typed texts, one list of column texts per line.
    QList<QStringList> typed() const;
    void addLine(int at);
    void removeLine(int row);
    // Moves on as Enter does.
    void moveOn();
    void moveVertically(bool down);

signals:
    void walkedOut();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setRowCells(int row, const QStringList& cells);
};
