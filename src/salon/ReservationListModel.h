#pragma once

#include "Reservation.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>

struct TableDef;

// The reservation book's list: the rows of one search, every Yeyak field in
// catalogue order headed by its caption (the counter `No` has none and is
// hidden by the grid).
class ReservationListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ReservationListModel(QObject* parent = nullptr);

    void setRows(QList<Reservation> rows);
    void clear() { setRows({}); }
    const Reservation& at(int row) const { return m_rows.at(row); }
    // Field names in column order (the keys of the saved column layout).
    QStringList fieldNames() const;
    bool hasCaption(int column) const;
    // The reservations (their counters) whose reminder went out: their rows
    // are tinted, with a tooltip saying so.
    void setReminded(QSet<qint64> numbers);
    bool isReminded(int row) const { return m_reminded.contains(m_rows.at(row).No); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const TableDef& m_table;
    QList<Reservation> m_rows;
    QSet<qint64> m_reminded;
};
