#pragma once

#include "TableDef.h"

#include <QSqlDatabase>
#include <QSqlQueryModel>

// A read-only view of one catalogue table for the grids: every field in
// catalogue order, headed by its caption, numbers shown in their display
// format. Ordered by one of the table's indexes; a detail model shows only the
// rows whose link field equals the master's current value.
class CatalogueQueryModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    CatalogueQueryModel(const TableDef& table, QSqlDatabase db, QObject* parent = nullptr);

    const TableDef& table() const { return m_table; }
    const FieldDef& fieldAt(int column) const { return m_table.fields.at(column); }
    int columnOf(const QString& fieldName) const; // -1 when absent

    // The order of the rows, by the parts of a catalogue index.
    void setOrderIndex(const QString& indexName);
    // Makes this a detail: only rows whose linkField equals the link value.
    void setLinkField(const QString& linkField);
    void setLinkValue(const QVariant& value);
    QVariant linkValue() const { return m_linkValue; }

    // Runs the query again; true on success.
    bool refresh();
    // Reads every row now, so that rowCount() is the number of rows.
    void fetchAll();

    // The stored value of a field in a row (not the shown text).
    QVariant rawValue(int row, const QString& fieldName) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString selectStatement() const;

    const TableDef& m_table;
    QSqlDatabase m_db;
    QString m_orderBy;
    QString m_linkField;
    QVariant m_linkValue;
};
