#pragma once

#include "TableDef.h"

#include <QSqlDatabase>

// The little that differs between the two engines we run on (SQLite and
// PostgreSQL): column types and the counter column. Everything else is
// standard SQL with bound parameters.
class SqlDialect
{
public:
    explicit SqlDialect(const QSqlDatabase& db);

    bool isPostgres() const { return m_postgres; }

    // A table or column name from the catalogue, quoted so that its case is kept.
    static QString quoted(const QString& identifier);
    static QString quoted(const char* identifier) { return quoted(QString::fromLatin1(identifier)); }
    // Every field of the table, quoted, in catalogue order: "a", "b", ...
    static QString columnList(const TableDef& table);

    QString columnDefinition(const FieldDef& field) const;
    QString createTableStatement(const TableDef& table) const;
    // CREATE INDEX ... IF NOT EXISTS for one catalogue index; empty when the
    // index is the counter column's own primary key.
    QString createIndexStatement(const TableDef& table, const IndexDef& index) const;
    // Index names are unique per database, so the table name goes in front.
    static QString physicalIndexName(const TableDef& table, const IndexDef& index);
    // A statement with one parameter (the physical index name) that returns
    // a row when that index exists.
    QString indexExistsStatement() const;
    // After rows were stored with their own counter values (a copy, an
    // import): a statement that moves the counter past the largest one.
    // Empty where the engine needs none, or the table has no counter.
    QString counterCatchUpStatement(const TableDef& table) const;

private:
    bool m_postgres = false;
};
