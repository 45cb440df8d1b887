#include "DataGrid.h"

#include "data/CatalogueQueryModel.h"

#include <QHeaderView>

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    // The arrows walk the cells; Tab leaves the grid for the next control, as
    // in every other control of a screen.
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->hide();
}

void DataGrid::setCatalogueModel(CatalogueQueryModel* model)
{
    m_model = model;
    setModel(model);
    showCaptionedColumns();
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                emit currentRowChanged(current.isValid() ? current.row() : -1);
            });
    // A model read again keeps the row that was current (by its counter),
    // else the grid starts at the first row.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_keyBeforeReset = currentIndex().isValid() ? m_model->keyAt(currentIndex().row()) : -1;
        m_columnBeforeReset = qMax(0, currentIndex().column());
    });
    // The same rows read again: whoever follows the current row reads it anew.
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) {
                const int row = currentIndex().isValid() ? currentIndex().row() : -1;
                if (row >= first.row() && row <= last.row())
                    emit currentRowChanged(row);
            });
    const auto stale = [this] { m_layoutStale = true; };
    connect(model, &QAbstractItemModel::modelReset, this, stale);
    connect(model, &QAbstractItemModel::layoutChanged, this, stale);
    connect(model, &QAbstractItemModel::rowsInserted, this, stale);
    connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_model->rowCount() > 0) {
            const int kept = m_keyBeforeReset >= 0 ? m_model->rowOfKey(m_keyBeforeReset) : -1;
            setCurrentIndex(m_model->index(qMax(kept, 0), shownColumn(m_columnBeforeReset)));
        } else {
            emit currentRowChanged(-1);
        }
    });
    if (model->rowCount() > 0)
        setCurrentIndex(model->index(0, shownColumn(0)));
}

int DataGrid::shownColumn(int column) const
{
    // The arrow keys do not move from a cell of a hidden column.
    if (!isColumnHidden(column))
        return column;
    for (int c = 0; c < model()->columnCount(); ++c)
        if (!isColumnHidden(c))
            return c;
    return column;
}

void DataGrid::doItemsLayout()
{
    m_layoutStale = false;
    QTableView::doItemsLayout();
}

QVariant DataGrid::currentValue(const QString& fieldName) const
{
    if (!m_model || !currentIndex().isValid())
        return {};
    return m_model->rawValue(currentIndex().row(), fieldName);
}

void DataGrid::showCaptionedColumns()
{
    for (int column = 0; column < m_model->columnCount(); ++column)
        setColumnHidden(column, m_model->fieldAt(column).caption.isEmpty());
}

void DataGrid::goToRow(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    const QModelIndex target = model()->index(row, shownColumn(qMax(currentIndex().column(), 0)));
    setCurrentIndex(target);
    // After a reset the scroll range is only updated by a delayed layout;
    // scrolling before it would be clamped to the old range. Laying out a
    // grid of many rows costs more than the rest of the move, so only then.
    if (m_layoutStale)
        doItemsLayout();
    scrollTo(target, QAbstractItemView::PositionAtCenter);
}
