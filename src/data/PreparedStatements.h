#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3_stmt;
class PgStatement;
class QSqlQuery;

// The statements of one open connection, each prepared once and kept until
// the connection closes, so that the counter's frequent reads and writes are
// not parsed again each time. On SQLite they run on the engine's own handle
// (Qt's driver converts every column of every row into a QVariant, which
// costs more than the statement itself); on PostgreSQL on libpq's connection
// (Qt's driver sends its prepared statements as `EXECUTE` texts, parsed again
// each time); other drivers get a Qt query.
class PreparedStatements
{
public:
    // The statements of this connection. The connection must be open.
    static PreparedStatements& of(const QSqlDatabase& db);
    // Drops every statement of the connection; called before it closes (the
    // engine refuses to close a handle with statements still prepared).
    static void release(const QSqlDatabase& db);

    ~PreparedStatements();
    PreparedStatements(const PreparedStatements&) = delete;
    PreparedStatements& operator=(const PreparedStatements&) = delete;

    // The statement on the engine's handle, reset and unbound; nullptr when
    // the connection is not SQLite or the statement cannot be prepared
    // (then lastError() says why).
    sqlite3_stmt* native(const char* statement);
    // The statement prepared on the PostgreSQL connection's own handle, with
    // `?` marks as for Qt; nullptr when the connection is not PostgreSQL or
    // the statement cannot be prepared (then lastError() says why). It runs
    // inside a transaction begun through Qt: both share the one connection.
    PgStatement* postgres(const QString& statement);
    // Binds a value to parameter `index` (from 1) of a native statement as
    // Qt's driver would store it: null, a whole number, a real, a blob for
    // bytes, otherwise text.
    static void bind(sqlite3_stmt* statement, int index, const QVariant& value);
    // The same statement through Qt, forward-only.
    QSqlQuery& query(const QString& statement);
    // False for a query that query() could not prepare: its lastError() says
    // why, which running it would replace with a failure of its own.
    bool prepared(const QSqlQuery& query) const;

    // The engine's last failure on this connection, as Qt would report it.
    QSqlError lastError() const;
    bool isSqlite() const;
    bool isPostgres() const;

private:
    struct Cache;
    explicit PreparedStatements(const QSqlDatabase& db);
    std::unique_ptr<Cache> m_cache;
};
