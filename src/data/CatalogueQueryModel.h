#pragma once

#include "KeyedPageCache.h"
#include "TableDef.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QVector>

class KeptSelect;
class QSqlQuery;

// A read-only view of one catalogue table for the grids: every field in
// catalogue order, headed by its caption, numbers shown in their display
// format. Ordered by one of the table's indexes; a detail model shows only the
// rows whose link field equals the master's current value.
//
// Only the counter values of the rows are read up front; the rows themselves
// are read a page at a time when a grid shows them, so a register of a
// hundred thousand customers opens at once and stays small in memory.
class CatalogueQueryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    CatalogueQueryModel(const TableDef& table, QSqlDatabase db, QObject* parent = nullptr);

    const TableDef& table() const { return m_table; }
    QSqlDatabase database() const { return m_db; }
    const FieldDef& fieldAt(int column) const { return m_table.fields.at(column); }
    int columnOf(const QString& fieldName) const; // -1 when absent

    // The order of the rows, by the parts of a catalogue index.
    void setOrderIndex(const QString& indexName);
    QString orderIndex() const { return m_orderIndex; }
    // Makes this a detail: only rows whose linkField equals the link value.
    void setLinkField(const QString& linkField);
    void setLinkValue(const QVariant& value);
    QVariant linkValue() const { return m_linkValue; }

    // Reads the rows again; false with lastErrorText() on failure. When the
    // same rows come back in the same order the model is not reset: only
    // dataChanged is emitted, so views keep their row and layout.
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

    // Runs one forward-only query over this model's rows as they are now,
    // every field in catalogue order, in the model's order: for reading all
    // of them once (an export) without the grid's pages.
    bool selectRows(QSqlQuery& query) const;
    // What a cell of `field` holding the stored `value` gives for `role`:
    // the one cell formatting of the grid, shared with whatever reads the
    // rows through selectRows.
    static QVariant cellData(const FieldDef& field, const QVariant& value, int role);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString orderClause() const;
    QString whereClause() const;
    QString allColumns() const;
    QString selectStatement(const QString& columns) const;
    // The values bound to selectStatement's marks.
    QVariantList linkValues() const;
    // Every field of the select's current row, in catalogue order.
    QVariantList rowOf(const KeptSelect& select) const;
    // True when the select ran through; else its failure is noted in m_lastError.
    bool noted(const KeptSelect& select);
    bool select(QSqlQuery& query, const QString& columns) const;
    // The counters of this model's rows in its order, and for a detail
    // list the rows themselves too.
    bool readKeys(QVector<qint64>& keys, QVector<QVariantList>& rows);
    // Rows read with their keys, in key order from the first.
    void keepRows(const QVector<QVariantList>& rows);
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
