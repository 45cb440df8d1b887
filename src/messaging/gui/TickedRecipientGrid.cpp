/*
 * Builds a read-only grid of recipients, one row each: the row number in column 0, a checkable
 * tick in tickColumn, then the recipient's own cells. Ticks are read and changed only through the
 * tick column's item. tickAll and invertTicks walk every row through setTicked, so all tick
 * changes go through one place.
 */
#include "TickedRecipientGrid.h"

#include <QHeaderView>

TickedRecipientGrid::TickedRecipientGrid(const QStringList& headings, QWidget* parent)
    : QTableWidget(0, int(headings.size()), parent)
{
    setHorizontalHeaderLabels(headings);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setStretchLastSection(true);
}

QTableWidgetItem* TickedRecipientGrid::cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Without ItemIsEditable the text cannot be changed in place; the tick cell adds
    // ItemIsUserCheckable to these flags itself.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

void TickedRecipientGrid::addRecipient(int number, bool ticked, const QStringList& cells)
{
    const int row = rowCount();
    setRowCount(row + 1);
    setItem(row, 0, cell(QString::number(number)));
    // The tick cell carries no text; only its check state is read back.
    auto* tick = cell(QString());
    tick->setFlags(tick->flags() | Qt::ItemIsUserCheckable);
    tick->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    setItem(row, tickColumn, tick);
    // The cells start after the tick, so with tickColumn 1 the first lands in column 2.
    for (int i = 0; i < cells.size(); ++i)
        setItem(row, tickColumn + 1 + i, cell(cells.at(i)));
}

bool TickedRecipientGrid::isTicked(int row) const
{
    // Relies on a tick item being in the row, which addRecipient puts there for every row it adds.
    return item(row, tickColumn)->checkState() == Qt::Checked;
}

void TickedRecipientGrid::setTicked(int row, bool ticked)
{
    item(row, tickColumn)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TickedRecipientGrid::tickAll(bool ticked)
{
    for (int row = 0; row < rowCount(); ++row)
        setTicked(row, ticked);
}

void TickedRecipientGrid::invertTicks()
{
    for (int row = 0; row < rowCount(); ++row)
        setTicked(row, !isTicked(row));
}
