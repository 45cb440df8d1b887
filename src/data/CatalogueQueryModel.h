#pragma once

#include "KeyedPageCache.h"
#include "TableDef.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QVector>

class PgStatement;
class QSqlQuery;

// A read-only view of one catalogue table for the grids: every field in
// catalogue order, headed by its caption, numbers shown in their display
// format. Ordered by one of the table's indexes; a detail model shows only the
// rows whose link field equals the master's current value.
//
// Only the counter values of the rows are read up front; the rows themselves
// are read a page at a time when a grid shows them, so a register of a
// hundred thousand customers opens at once and stays small in memory. On
// PostgreSQL a detail (one customer's visits, opened at every lookup) reads
// through libpq's handle, its statements prepared once per connection.
class CatalogueQueryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    CatalogueQueryModel(const TableDef& table, QSqlDatabase db, QObject* parent = nullptr);

    const TableDef& table() const { return m_table; }
    const FieldDef& fieldAt(int column) const { return m_table.fields.at(column); }
    int columnOf(const QString& fieldName) const; // -1 when absent

    // The order of the rows, by the parts of a catalogue index.
    void setOrderIndex(const QString& indexName);
    QString orderIndex() const { return m_orderIndex; }
    // Makes this a detail: only rows whose linkField equals the link value.
    void setLinkField(const QString& linkField);
    void setLinkValue(const QVariant& value);
    QVariant linkValue() const { return m_linkValue; }

    // Reads the rows again; false with lastErrorText() on failure.
    bool refresh();
    QString lastErrorText() const { return m_lastError; }
    // Forgets the rows (the table is closed).
    void clear();

    // The stored value of a field in a row (not the shown text).
    QVariant rawValue(int row, const QString& fieldName) const;
    // The counter value (`No`/`Num`) of a row; -1 when out of range.
    qint64 keyAt(int row) const;
    // The row that shows the given counter value; -1 when none.
    int rowOfKey(qint64 key) const { return m_rowOfKey.value(key, -1); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString orderClause() const;
    QString whereClause() const;
    QString allColumns() const;
    // Selects the given columns of this model's rows, in its order.
    QString selectStatement(const QString& columns) const;
    QVariant boundLink() const;
    bool runSelect(QSqlQuery& query, const QString& columns);
    bool usesPostgresDetail() const;
    // The statement run on libpq's handle; nullptr with m_lastError set on failure.
    PgStatement* detailOnPostgres(const QString& statement, const QVariantList& values);
    bool loadKeysOnPostgres();
    QList<KeyedPageCache::KeyedRow> readRowsOnPostgres(const QString& statement, const QVector<qint64>& keys);
    bool loadKeys();
    bool loadAllRows(); // for a table without counter
    const QVariantList* rowValues(int row) const;
    QList<KeyedPageCache::KeyedRow> readRows(const QVector<qint64>& keys);
    void forgetRows();

    const TableDef& m_table;
    QSqlDatabase m_db;
    QString m_orderIndex;
    QString m_linkField;
    QVariant m_linkValue;
    QString m_lastError;
    int m_counterColumn = -1;

    KeyedPageCache m_rows;
    QHash<qint64, int> m_rowOfKey;
    QVector<QVariantList> m_allRows; // only for tables without counter
};
