/*
 * Finds the counter column of a customer number. Each call picks one of three paths: SQLite's own
 * statement API, a libpq statement, or a QSqlQuery, all obtained through PreparedStatements for
 * this connection with the same SQL text. Every path gives -1 when no row matches. Every path
 * turns a read error into a failure message, which becomes the damaged-store message when
 * StoreHealth reports damage.
 */
#include "CustomerLookup.h"

#include "data/PgStatement.h"
#include "data/PreparedStatements.h"
#include "data/StoreHealth.h"

#include <QSqlQuery>
#include <sqlite3.h>

namespace {

const char* const byNumber = "SELECT \"No\" FROM \"GoMast\" WHERE \"Gono\" = ? ORDER BY \"No\" LIMIT 1";

QString readFailure(const QSqlError& error)
{
    // note runs before isDamaged is read, so anything it records is seen by that check.
    const QString noted = StoreHealth::note(error);
    return StoreHealth::isDamaged() ? StoreHealth::damagedMessage() : noted;
}

} // namespace

CustomerLookup::CustomerLookup(QSqlDatabase db, Engine engine)
    : m_db(std::move(db))
    , m_engine(engine)
{
}

Result<qint64> CustomerLookup::counterOf(const QString& gono)
{
    // Native applies only on SQLite or PostgreSQL connections; any other driver falls back to the
    // Qt query path.
    if (m_engine == Engine::Native && PreparedStatements::of(m_db).isSqlite())
        return nativeCounterOf(gono);
    if (m_engine == Engine::Native && PreparedStatements::of(m_db).isPostgres())
        return postgresCounterOf(gono);
    return queryCounterOf(gono);
}

Result<qint64> CustomerLookup::nativeCounterOf(const QString& gono)
{
    PreparedStatements& statements = PreparedStatements::of(m_db);
    sqlite3_stmt* statement = statements.native(byNumber);
    if (!statement)
        return Result<qint64>::failure(readFailure(statements.lastError()));
    const QByteArray number = gono.toUtf8();
    // SQLITE_STATIC tells SQLite not to copy the text, so `number` must stay alive through the
    // step; it lives until after the reset and clearing below.
    sqlite3_bind_text(statement, 1, number.constData(), int(number.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(statement);
    const qint64 counter = rc == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    // Only ROW and DONE are successes; DONE gives -1.
    const QSqlError error = rc == SQLITE_ROW || rc == SQLITE_DONE ? QSqlError() : statements.lastError();
    // The statement holds no read lock (and no bound text) between two lookups.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (error.isValid())
        return Result<qint64>::failure(readFailure(error));
    return counter;
}

Result<qint64> CustomerLookup::postgresCounterOf(const QString& gono)
{
    PreparedStatements& statements = PreparedStatements::of(m_db);
    PgStatement* statement = statements.postgres(QLatin1String(byNumber));
    if (!statement)
        return Result<qint64>::failure(readFailure(statements.lastError()));
    if (!statement->exec({gono}))
        return Result<qint64>::failure(readFailure(statement->lastError()));
    const qint64 counter = statement->size() > 0 ? statement->value(0, 0).toLongLong() : -1;
    statement->clear();
    return counter;
}

Result<qint64> CustomerLookup::queryCounterOf(const QString& gono)
{
    QSqlQuery& query = PreparedStatements::of(m_db).query(QLatin1String(byNumber));
    query.bindValue(0, gono);
    if (!query.exec())
        return Result<qint64>::failure(readFailure(query.lastError()));
    qint64 counter = -1;
    if (query.next())
        counter = query.value(0).toLongLong();
    else if (query.lastError().isValid())
        return Result<qint64>::failure(readFailure(query.lastError()));
    query.finish();
    return counter;
}
