#pragma once

#include "Outbox.h"

#include <QAbstractTableModel>

// The outbox's messages as a grid: state, kind, name, channel, address,
// text, tries, last result, queued and sent times.
class OutboxListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit OutboxListModel(QObject* parent = nullptr);

    void setRows(QList<OutboxMessage> rows);
    const OutboxMessage& at(int row) const { return m_rows.at(row); }
    // The row of the message with this counter; -1 when it is not shown.
    int rowOf(qint64 num) const;
    // Field names in column order (the keys of the saved column layout).
    static QStringList fieldNames();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<OutboxMessage> m_rows;
};
