/*
 * Keeps a data version number in a one-row table of a PostgreSQL store; with any other dialect,
 * read reports no version and write does nothing. read first checks that the table exists, so a
 * store that lacks it yields nullopt rather than a query error. write creates the table when
 * needed, then inserts or overwrites row 1 with the version as a bound parameter.
 */
#include "StoreDataVersion.h"

#include "data/SqlDialect.h"
#include "data/StoreHealth.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString tableName = QStringLiteral("HanvaraVersion");

} // namespace

std::optional<int> StoreDataVersion::read(const QSqlDatabase& db)
{
    // Without the table, nullopt; the version is then not recorded, not failing.
    if (!SqlDialect(db).isPostgres() || !db.tables(QSql::Tables).contains(tableName))
        return std::nullopt;
    QSqlQuery query(db);
    // A failed query or an empty table also gives nullopt.
    if (!query.exec(QStringLiteral("SELECT \"DataVersion\" FROM \"HanvaraVersion\"")) || !query.next())
        return std::nullopt;
    return query.value(0).toInt();
}

Status StoreDataVersion::write(const QSqlDatabase& db, int version)
{
    if (!SqlDialect(db).isPostgres())
        return Status::success();
    QSqlQuery query(db);
    // One row: the key column admits only the value 1.
    const bool written = query.exec(QStringLiteral(
                             "CREATE TABLE IF NOT EXISTS \"HanvaraVersion\" (\"Row\" INTEGER PRIMARY KEY "
                             "CHECK (\"Row\" = 1), \"DataVersion\" INTEGER NOT NULL)"))
        && query.prepare(
            QStringLiteral("INSERT INTO \"HanvaraVersion\" (\"Row\", \"DataVersion\") VALUES (1, ?) "
                           "ON CONFLICT (\"Row\") DO UPDATE SET \"DataVersion\" = EXCLUDED.\"DataVersion\""));
    // False when creating the table or preparing the insert failed; lastError then describes the
    // step that failed.
    if (written) {
        query.addBindValue(version);
        if (query.exec())
            return Status::success();
    }
    return Status::failure(StoreHealth::note(query.lastError()));
}
