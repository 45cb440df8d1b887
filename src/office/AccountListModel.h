#pragma once

#include "AccountRow.h"

#include <QAbstractTableModel>
#include <QList>

// The account window's list: the rows of one search with the columns of the
// account book; the entry number (first column) has no caption and is
// hidden by the window.
class AccountListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit AccountListModel(QObject* parent = nullptr);

    void setRows(QList<AccountRow> rows);
    const QList<AccountRow>& rows() const { return m_rows; }
    const AccountRow& at(int row) const { return m_rows.at(row); }
    // The row with this entry number; -1 when it is not shown.
    int rowOfNum(qint64 num) const;
    // Field names in column order (the keys of the saved column layout).
    static QStringList fieldNames();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<AccountRow> m_rows;
};
