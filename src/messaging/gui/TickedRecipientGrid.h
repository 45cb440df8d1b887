#pragma once

#include <QTableWidget>

// A list of recipients with a tick each: the row number, the tick, then the
// recipient's own columns, none of them editable.
class TickedRecipientGrid : public QTableWidget
{
    Q_OBJECT

public:
    static constexpr int tickColumn = 1;

    // `headings` name every column, the number's and the tick's included.
    TickedRecipientGrid(const QStringList& headings, QWidget* parent);

    // One row per recipient: its number, whether it is ticked, the cells after the tick.
    void addRecipient(int number, bool ticked, const QStringList& cells);
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    void tickAll(bool ticked);
    void invertTicks();
    // A read-only cell as the grid's own.
    static QTableWidgetItem* cell(const QString& text);
};
