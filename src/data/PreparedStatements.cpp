/*
 * Keeps, per connection name, one PreparedStatements in a process-wide map guarded by a mutex,
 * each holding a Cache of statements prepared on that connection. of() finds or creates the entry,
 * replacing it when the driver or native handle has changed. native(), postgres() and query()
 * prepare a statement on first use, keep it under its text and return the kept one afterwards;
 * failures are not kept. release() removes the entry, and the destructor finalizes what the Cache
 * holds.
 */
#include "PreparedStatements.h"

#include "PgStatement.h"

#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <libpq-fe.h>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <string>

struct PreparedStatements::Cache
{
    QString connectionName;
    QPointer<QSqlDriver> driver;
    sqlite3* handle = nullptr;
    PGconn* pgHandle = nullptr;
    std::map<std::string, sqlite3_stmt*> native;
    // Owners of the PgStatements; postgres() hands out raw pointers that stay valid until
    // finalize() clears this hash.
    QHash<QString, std::shared_ptr<PgStatement>> pg;
    QSqlError pgError;
    QHash<QString, QSqlQuery> queries;
    std::optional<QSqlQuery> unprepared;

    void finalize()
    {
        for (auto& [text, statement] : native)
            sqlite3_finalize(statement);
        native.clear();
        pg.clear();
        for (QSqlQuery& query : queries)
            query.finish();
        queries.clear();
        unprepared.reset();
    }
};

namespace {

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Any other driver, or a handle not reported as sqlite3*, yields nullptr, so isSqlite() is
    // false and native() returns nullptr.
    if (db.driverName() != QLatin1String("QSQLITE") || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

PGconn* postgresHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (db.driverName() != QLatin1String("QPSQL")
        || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

// By connection name. Each connection is used by one thread, but
// connections of several threads come and go at the same time.
std::map<QString, std::unique_ptr<PreparedStatements>>& registry()
{
    static std::map<QString, std::unique_ptr<PreparedStatements>> statements;
    return statements;
}

QMutex& registryLock()
{
    static QMutex lock;
    return lock;
}

} // namespace

PreparedStatements::PreparedStatements(const QSqlDatabase& db)
    : m_cache(std::make_unique<Cache>())
{
    m_cache->connectionName = db.connectionName();
    m_cache->driver = db.driver();
    m_cache->handle = sqliteHandle(db);
    m_cache->pgHandle = postgresHandle(db);
}

PreparedStatements::~PreparedStatements()
{
    m_cache->finalize();
}

PreparedStatements& PreparedStatements::of(const QSqlDatabase& db)
{
    // The lock covers only the lookup; the returned object is then used without it, by the one
    // thread that owns the connection.
    const QMutexLocker locker(&registryLock());
    auto& all = registry();
    auto it = all.find(db.connectionName());
    // A connection of the same name opened again (a restore, a test) is a
    // new handle: what was prepared on the old one is gone with it.
    if (it != all.end()
        && (it->second->m_cache->driver != db.driver() || it->second->m_cache->handle != sqliteHandle(db)
            || it->second->m_cache->pgHandle != postgresHandle(db))) {
        all.erase(it);
        it = all.end();
    }
    if (it == all.end())
        it = all.emplace(db.connectionName(), std::unique_ptr<PreparedStatements>(new PreparedStatements(db)))
                 .first;
    return *it->second;
}

void PreparedStatements::release(const QSqlDatabase& db)
{
    // Declared before the locker so it is destroyed after the mutex is unlocked: the statements
    // are finalized outside the lock.
    std::unique_ptr<PreparedStatements> released;
    const QMutexLocker locker(&registryLock());
    auto it = registry().find(db.connectionName());
    if (it == registry().end())
        return;
    released = std::move(it->second);
    registry().erase(it);
}

bool PreparedStatements::isSqlite() const
{
    return m_cache->handle != nullptr;
}

bool PreparedStatements::isPostgres() const
{
    return m_cache->pgHandle != nullptr;
}

PgStatement* PreparedStatements::postgres(const QString& statement)
{
    if (!m_cache->pgHandle)
        return nullptr;
    auto it = m_cache->pg.constFind(statement);
    if (it != m_cache->pg.constEnd())
        return it->get();
    // Qt's driver names its own statements qpsqlpstmt_N; these keep apart.
    const QByteArray name = "hanvara_" + QByteArray::number(m_cache->pg.size() + 1);
    auto prepared = std::make_shared<PgStatement>(m_cache->driver, m_cache->pgHandle, name, statement);
    if (!prepared->ok()) {
        // Not kept, as for Qt: a table missing now may be there the next time.
        m_cache->pgError = prepared->lastError();
        return nullptr;
    }
    return m_cache->pg.insert(statement, prepared)->get();
}

sqlite3_stmt* PreparedStatements::native(const char* statement)
{
    if (!m_cache->handle)
        return nullptr;
    auto it = m_cache->native.find(statement);
    if (it == m_cache->native.end()) {
        sqlite3_stmt* prepared = nullptr;
        // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be reused; on failure nothing
        // is stored and lastError() reads the handle's message.
        if (sqlite3_prepare_v3(m_cache->handle, statement, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr)
            != SQLITE_OK)
            return nullptr;
        it = m_cache->native.emplace(statement, prepared).first;
    }
    // Each caller gets the statement rewound, with no values left bound from its previous run.
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    return it->second;
}

void PreparedStatements::bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    // A null variant of any type binds NULL; Bool and every integer type go in as a 64-bit
    // integer, so true is stored as 1.
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(statement, index);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, needed because bytes goes out of scope at
        // the end of this case.
        sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        // A null text is NULL, as Qt's driver binds it.
        const QString string = value.toString();
        // Only a null string binds NULL; an empty but non-null one binds as empty text.
        if (string.isNull()) {
            sqlite3_bind_null(statement, index);
            break;
        }
        const QByteArray text = string.toUtf8();
        sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

QSqlQuery& PreparedStatements::query(const QString& statement)
{
    auto it = m_cache->queries.find(statement);
    if (it != m_cache->queries.end())
        return it.value();
    QSqlQuery query(QSqlDatabase::database(m_cache->connectionName, false));
    query.setForwardOnly(true);
    if (query.prepare(statement))
        return m_cache->queries.insert(statement, query).value();
    // Not kept: a table missing now may be there the next time.
    m_cache->unprepared = query;
    // Returned by reference into this slot, which prepared() recognises by address.
    return *m_cache->unprepared;
}

bool PreparedStatements::prepared(const QSqlQuery& query) const
{
    // True unless query is the object held in the unprepared slot, compared by address.
    return !m_cache->unprepared || &*m_cache->unprepared != &query;
}

QSqlError PreparedStatements::lastError() const
{
    // On PostgreSQL this is the last prepare failure noted by postgres(); failures of a run stay
    // on the PgStatement. With neither engine's handle it is an empty QSqlError.
    if (m_cache->pgHandle)
        return m_cache->pgError;
    if (!m_cache->handle)
        return QSqlError();
    return QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(m_cache->handle)), QSqlError::StatementError,
                     QString::number(sqlite3_extended_errcode(m_cache->handle)));
}
