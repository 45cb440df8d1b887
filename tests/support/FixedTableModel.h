/*
 * Holds a fixed grid of cells in memory for view tests. Each cell shows one text under the display
 * role and gives its stored value, or that text when none is stored, under the edit role. Rows are
 * appended with addRow. The column count comes from the captions, which also serve as the
 * horizontal headers.
 */
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>

// A table model whose cells show one text and hold another value (a number
// shown with separators), as the grids' models do.
class FixedTableModel : public QAbstractTableModel
{
public:
    struct Cell
    {
        Cell(QString shownText, QVariant storedValue = {})
            : shown(std::move(shownText))
            , stored(std::move(storedValue))
        {
        }
        QString shown;
        // An invalid stored value makes the edit role fall back to the shown text and leaves
        // alignment to the view.
        QVariant stored; // invalid: the shown text
    };

    explicit FixedTableModel(QStringList captions, QObject* parent = nullptr)
        : QAbstractTableModel(parent)
        , m_captions(std::move(captions))
    {
    }

    void addRow(const QList<Cell>& cells) { m_rows.append(cells); }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // As a flat table, only the invisible root has children, so any valid parent reports none.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_captions.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The index's row and column are used directly, so each added row needs one cell for every
        // caption.
        const Cell& cell = m_rows.at(index.row()).at(index.column());
        if (role == Qt::DisplayRole)
            return cell.shown;
        if (role == Qt::EditRole)
            return cell.stored.isValid() ? cell.stored : QVariant(cell.shown);
        // Cells with a stored value count as numbers and are right-aligned; text cells get the
        // view's default alignment.
        if (role == Qt::TextAlignmentRole && cell.stored.isValid())
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_captions.at(section);
        return {};
    }

private:
    QStringList m_captions;
    QList<QList<Cell>> m_rows;
};
