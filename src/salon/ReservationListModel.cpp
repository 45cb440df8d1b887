/*
 * Table model over a list of Reservation values for the reservation book. Columns and headers come
 * from the Yeyak catalogue definition, while data maps column numbers to fields by a fixed switch,
 * so the catalogue's field order must match that switch. setRows replaces the whole list with a
 * model reset; setReminded only repaints.
 */
#include "ReservationListModel.h"

#include "data/TableCatalogue.h"

#include <QColor>

ReservationListModel::ReservationListModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_table(TableCatalogue::get(QStringLiteral("Yeyak")))
{
}

void ReservationListModel::setRows(QList<Reservation> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ReservationListModel::setReminded(QSet<qint64> numbers)
{
    m_reminded = std::move(numbers);
    // Announces every cell as changed so that views repaint the tint. It is skipped on an empty
    // list, where index(-1, …) would not be valid.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QStringList ReservationListModel::fieldNames() const
{
    return m_table.fieldNames();
}

bool ReservationListModel::hasCaption(int column) const
{
    return !m_table.fields.at(column).caption.isEmpty();
}

int ReservationListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ReservationListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_table.fields.size());
}

QVariant ReservationListModel::data(const QModelIndex& index, int role) const
{
    // The tint and tooltip are answered before the role filter below, for every column of a
    // reminded row.
    if (index.isValid() && isReminded(index.row())) {
        if (role == Qt::BackgroundRole)
            return QColor(0xdd, 0xf0, 0xdd);
        if (role == Qt::ToolTipRole)
            return QStringLiteral("예약 알림 발송됨");
    }
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const Reservation& r = m_rows.at(index.row());
    switch (index.column()) {
    case 0:
        // EditRole gives the counter as a number and DisplayRole gives it as text.
        return role == Qt::EditRole ? QVariant(r.No) : QVariant(QString::number(r.No));
    case 1:
        return r.Name;
    case 2:
        return r.Tel;
    case 3:
        return r.Handphone;
    case 4:
        return r.GDate;
    case 5:
        return r.ClinicName;
    case 6:
        return r.Damdang;
    case 7:
        return r.YDate;
    case 8:
        return r.YTime;
    case 9:
        return r.YWeek;
    case 10:
        return r.Bigo;
    default:
        return {};
    }
}

QVariant ReservationListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_table.fields.size()) {
        const FieldDef& field = m_table.fields.at(section);
        // A field without a caption, such as the counter No, is headed by its field name.
        return field.caption.isEmpty() ? field.name : field.caption;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
