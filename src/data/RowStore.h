#pragma once

#include "TableDef.h"
#include "common/Result.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantMap>

class PgStatement;

// Writes rows of catalogue tables. Field names come from the catalogue only;
// every value is a bound parameter. A text longer than its field is cut at
// the field's byte size in CP949, never inside a character. Every write is
// reported to StoreChanges. On PostgreSQL the counter's frequent statements
// (a new row, a row by key) run on libpq's handle (PgStatement).
class RowStore
{
public:
    explicit RowStore(QSqlDatabase db);

    // Stores a new row; the result is the value of its counter field (0 for a
    // table without one).
    Result<qint64> insert(const TableDef& table, const QVariantMap& values);
    // Changes the given fields of the rows whose keyField equals keyValue;
    // the result is the number of rows changed.
    Result<int> update(const TableDef& table, const QString& keyField, const QVariant& keyValue,
                       const QVariantMap& values);
    Result<int> remove(const TableDef& table, const QString& keyField, const QVariant& keyValue);
    // Every field of the first row (in counter order) whose keyField equals
    // keyValue; an empty map when there is none.
    Result<QVariantMap> fetchOne(const TableDef& table, const QString& keyField, const QVariant& keyValue);

    // The value as it is stored in the field: texts cut to size, numbers converted.
    static QVariant fitted(const FieldDef& field, const QVariant& value);

private:
    struct Columns
    {
        QList<const FieldDef*> fields;
        QStringList names; // quoted, in the catalogue's spelling
        QVariantList values; // fitted to their fields
    };
    // The given values matched to their fields, or an error naming an unknown one.
    static Result<Columns> columnsOf(const TableDef& table, const QVariantMap& values);
    QSqlQuery& prepared(const QString& statement);
    Result<QSqlQuery*> run(const QString& statement, const QVariantList& bound);
    static bool refused(const QString& statement);
    Result<PgStatement*> runOnPostgres(const QString& statement, const QVariantList& bound);
    Result<qint64> insertThroughQt(const TableDef& table, const QString& statement,
                                   const QVariantList& values);
    Result<qint64> insertOnPostgres(const TableDef& table, const QString& statement,
                                    const QVariantList& values);
    Result<QVariantMap> fetchOneOnPostgres(const TableDef& table, const QString& statement,
                                           const QVariant& keyValue);
    // Tells StoreChanges when rows of the table changed; returns rows.
    int changed(const TableDef& table, int rows);

    QSqlDatabase m_db;
    bool m_postgres = false;
};
