/*
 * A colour formula grid driven by keyboard alone. While a cell is being typed, the delegate
 * catches Enter, Up and Down, commits and closes the editor and calls moveOn or moveVertically.
 * keyPressEvent uses the same two methods when no cell is open, so both paths move the same way.
 * setLines and removeLine each leave at least one empty line. Every row is filled through
 * setRowCells, which right-aligns the number columns, and typed() reads the raw texts back.
 */
#include "FormulaGrid.h"

#include "common/gui/DialogKeys.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace {

bool isNumberColumn(int column)
{
    // These three columns hold numbers and are shown right-aligned.
    return column == FormulaEntry::Grams || column == FormulaEntry::DeveloperPercent
        || column == FormulaEntry::Minutes;
}

// Enter, Up and Down in a cell being typed end the cell and move on; Esc
// drops what was typed in it and leaves the dialog open.
class CellKeys : public QStyledItemDelegate
{
public:
    explicit CellKeys(FormulaGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        DialogKeys::keepEscape(editor);
        return editor;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up || key == Qt::Key_Down) {
                // The editor is closed (deleted later), then the grid moves on.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                // Focus goes back to the grid so the next keys reach its keyPressEvent rather than
                // a closed editor.
                m_grid->setFocus();
                if (key == Qt::Key_Up || key == Qt::Key_Down)
                    m_grid->moveVertically(key == Qt::Key_Down);
                else
                    m_grid->moveOn();
                // Returning true keeps the key from the editor and from the default delegate
                // handling.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    FormulaGrid* m_grid;
};

} // namespace

FormulaGrid::FormulaGrid(QWidget* parent)
    : QTableWidget(0, FormulaEntry::ColumnCount, parent)
{
    setObjectName(QStringLiteral("gridFormula"));
    setHorizontalHeaderLabels(FormulaEntry::captions());
    setItemDelegate(new CellKeys(this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    // Enter, Up and Down belong to the grid, not to the dialog's field walk.
    DialogKeys::keepKeys(this);
    // One width per column, seven in all, indexed by column number in the loop below.
    const int widths[] = {150, 70, 60, 110, 65, 70, 160};
    for (int c = 0; c < FormulaEntry::ColumnCount; ++c)
        setColumnWidth(c, widths[c]);
    horizontalHeader()->setStretchLastSection(true);
    // Starts with one empty line and the cursor in its first cell.
    setLines({});
}

void FormulaGrid::setRowCells(int row, const QStringList& cells)
{
    for (int c = 0; c < FormulaEntry::ColumnCount; ++c) {
        // cells.value gives an empty text for a missing column, so an empty list makes a blank
        // row.
        auto* item = new QTableWidgetItem(cells.value(c));
        if (isNumberColumn(c))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, c, item);
    }
}

void FormulaGrid::setLines(const FormulaLines& lines)
{
    setRowCount(0);
    for (const FormulaLine& line : lines) {
        insertRow(rowCount());
        setRowCells(rowCount() - 1, FormulaEntry::cellsOf(line));
    }
    if (rowCount() == 0)
        addLine(0);
    // Even after loading lines, the cursor starts in the first cell of the first line.
    setCurrentCell(0, 0);
}

QList<QStringList> FormulaGrid::typed() const
{
    QList<QStringList> lines;
    for (int r = 0; r < rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c)
            cells << (item(r, c) ? item(r, c)->text() : QString());
        lines << cells;
    }
    return lines;
}

void FormulaGrid::addLine(int at)
{
    insertRow(at);
    setRowCells(at, {});
    setCurrentCell(at, 0);
}

void FormulaGrid::removeLine(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    removeRow(row);
    if (rowCount() == 0)
        addLine(0);
    // Keeps the cursor on the same row number, or on the new last row: removing row 2 of 3 leaves
    // the cursor on row 1.
    setCurrentCell(qMin(row, rowCount() - 1), 0);
}

void FormulaGrid::moveOn()
{
    const int row = currentRow();
    const int column = currentColumn();
    // At the last column Enter wraps to the first cell of the next line; in the last cell of the
    // last line it emits walkedOut instead.
    if (column < columnCount() - 1)
        setCurrentCell(row, column + 1);
    else if (row < rowCount() - 1)
        setCurrentCell(row + 1, 0);
    else
        emit walkedOut();
}

void FormulaGrid::moveVertically(bool down)
{
    const int row = currentRow();
    // currentColumn is -1 when no cell is current; 0 is used then.
    const int column = qMax(0, currentColumn());
    // Down on the last line adds a line instead of moving, and addLine puts the cursor in its
    // first column, not the kept one.
    if (down && row == rowCount() - 1)
        addLine(rowCount());
    else if (down)
        setCurrentCell(row + 1, column);
    else if (row > 0)
        setCurrentCell(row - 1, column);
}

void FormulaGrid::keyPressEvent(QKeyEvent* event)
{
    // Only unmodified keys outside cell editing; keys typed inside a cell go to the delegate. Up
    // is not caught here and goes to the base class.
    if (state() != QAbstractItemView::EditingState && event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            moveOn();
            return;
        case Qt::Key_Down:
            moveVertically(true);
            return;
        case Qt::Key_Insert:
            // With no current row, currentRow is -1, so the line is inserted at the top.
            addLine(currentRow() + 1);
            return;
        case Qt::Key_Delete:
            removeLine(currentRow());
            return;
        default:
            break;
        }
    }
    // Up, typing and every other key keep the table's own handling.
    QTableWidget::keyPressEvent(event);
}
