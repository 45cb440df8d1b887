/*
 * Creates whatever catalogue tables and indexes the database lacks. CreateMissingTables walks
 * TableCatalogue::tables() in order. It builds each missing table and its default rows through
 * createTable inside one Transaction, then passes every table, old or new, to CreateIndexes.
 * CreateIndexes leaves out a unique index while DuplicateKeys finds rows sharing its key, so
 * start-up still succeeds and the index is made on a later run once those rows differ. Every SQL
 * failure returns a failed Status or Result carrying StoreHealth::note of the query's error.
 */
#include "TableCreation.h"

#include "RowStore.h"
#include "SqlDialect.h"
#include "StoreHealth.h"
#include "TableCatalogue.h"
#include "Transaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

Status execute(QSqlDatabase& db, const QString& statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        return Status::failure(StoreHealth::note(query.lastError()));
    return Status::success();
}

Status createTable(QSqlDatabase& db, const TableDef& table, const CreationContext& context)
{
    Transaction transaction(db);
    // The table is created first; if it or any default row fails, the function returns before
    // commit is reached.
    if (Status s = execute(db, SqlDialect(db).createTableStatement(table)); !s)
        return s;
    if (table.defaultRows) {
        RowStore store(db);
        for (const QVariantMap& row : table.defaultRows(context)) {
            if (auto inserted = store.insert(table, row); !inserted)
                return inserted.status();
        }
    }
    return transaction.commit();
}

} // namespace

Status CreateIndexes(QSqlDatabase db, const TableDef& table)
{
    const SqlDialect dialect(db);
    for (const IndexDef& index : table.indexes) {
        const QString statement = dialect.createIndexStatement(table, index);
        if (statement.isEmpty())
            continue;
        // Rows that already share a key keep a unique index from being made;
        // DuplicateKeys names them, and the index follows once they are fixed.
        // An index that is there already needs no scan of the table.
        if (index.unique && !IndexExists(db, table, index)) {
            const Result<QStringList> duplicates = DuplicateKeys(db, table, index);
            if (!duplicates)
                return duplicates.status();
            // A non-empty list skips only this index; the loop goes on with the remaining indexes
            // and the call can still succeed.
            if (!duplicates->isEmpty())
                continue;
        }
        if (Status s = execute(db, statement); !s)
            return s;
    }
    return Status::success();
}

bool TableExists(const QSqlDatabase& db, const QString& tableName)
{
    const QStringList names = db.tables(QSql::Tables);
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& n) { return n.compare(tableName, Qt::CaseInsensitive) == 0; });
}

bool IndexExists(const QSqlDatabase& db, const TableDef& table, const IndexDef& index)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(SqlDialect(db).indexExistsStatement());
    query.addBindValue(SqlDialect::physicalIndexName(table, index));
    // A failed query counts as absent, which only costs CreateIndexes a duplicate scan before
    // creating the index.
    return query.exec() && query.next();
}

Result<QStringList> DuplicateKeys(const QSqlDatabase& db, const TableDef& table, const IndexDef& index)
{
    QStringList parts;
    for (const IndexPart& p : index.parts)
        parts << SqlDialect::quoted(p.field);
    const QString key = parts.join(QLatin1String(", "));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 GROUP BY %1 HAVING COUNT(*) > 1 ORDER BY %1")
                        .arg(key, SqlDialect::quoted(table.name))))
        return Result<QStringList>::failure(StoreHealth::note(query.lastError()));
    QStringList keys;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < index.parts.size(); ++i)
            values << query.value(i).toString();
        // Each duplicated key becomes one string, its parts in index order joined with "|": parts
        // Gono and Name holding "00000012" and "A" give "00000012|A".
        keys << values.join(QLatin1Char('|'));
    }
    return keys;
}

Result<CreatedNowMarkers> CreateMissingTables(QSqlDatabase db, const CreationContext& context)
{
    CreatedNowMarkers markers;
    for (const TableDef& table : TableCatalogue::tables()) {
        if (!TableExists(db, table.name)) {
            if (Status s = createTable(db, table, context); !s)
                return Result<CreatedNowMarkers>::failure(s.error());
            // Only tables created in this run and flagged tracksCreation are marked; a table that
            // already existed is never marked.
            if (table.tracksCreation)
                markers.mark(table.name);
        }
        // Runs for existing tables too, so an index added to the catalogue later is created on
        // older data.
        if (Status s = CreateIndexes(db, table); !s)
            return Result<CreatedNowMarkers>::failure(s.error());
    }
    return markers;
}
