/*
 * Shows a list of outbox messages as a flat table that setRows replaces whole. The columns follow
 * fieldNames, data picks the same fields from each message in that order, and the header captions
 * come from the catalogue's Outbox fields.
 */
#include "OutboxListModel.h"

#include "data/TableCatalogue.h"

OutboxListModel::OutboxListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void OutboxListModel::setRows(QList<OutboxMessage> rows)
{
    // A full reset, since the whole list is replaced; views drop their selection and current row.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// A linear scan, enough for one screen of messages.
int OutboxListModel::rowOf(qint64 num) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).Num == num)
            return i;
    }
    return -1;
}

QStringList OutboxListModel::fieldNames()
{
    // Must stay in step with the values array in data(): the names give the headers and the array
    // gives the cells.
    return {"State", "Kind", "Name", "Channel", "Address", "Body", "Tries", "LastError", "Created", "SentAt"};
}

int OutboxListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int OutboxListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fieldNames().size());
}

QVariant OutboxListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const OutboxMessage& m = m_rows.at(index.row());
    const QVariant values[]
        = {m.State, m.Kind, m.Name, m.Channel, m.Address, m.Body, m.Tries, m.LastError, m.Created, m.SentAt};
    // A column beyond the array gives an empty value instead of reading past its end.
    return index.column() < int(std::size(values)) ? values[index.column()] : QVariant();
}

QVariant OutboxListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return TableCatalogue::get(QStringLiteral("Outbox")).field(fieldNames().at(section))->caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}
