/*
 * Finds a dead PostgreSQL connection and opens it again, with its notification subscriptions
 * restored from a registry shared by the whole process and keyed by connection name. listenAgain
 * records a channel under the mutex, and reopen reads the list after a successful open and
 * subscribes to each channel again. Only channels passed to listenAgain beforehand come back after
 * a reconnect.
 */
#include "StoreReconnect.h"

#include "PreparedStatements.h"
#include "SqlDialect.h"
#include "StoreHealth.h"

#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <libpq-fe.h>

namespace {

struct Channels
{
    QMutex mutex;
    QHash<QString, QStringList> byConnection;
};

Channels& channels()
{
    static Channels c;
    return c;
}

} // namespace

namespace StoreReconnect {

bool isLost(const QSqlDatabase& db)
{
    if (!db.isValid() || !SqlDialect(db).isPostgres())
        return false;
    // Qt's driver marks the connection closed when a statement found the
    // server gone; a connection that dies while idle only libpq knows of.
    if (!db.isOpen())
        return true;
    const QVariant handle = db.driver()->handle();
    // Only a handle that the driver names as libpq's connection type may be cast to one; any other
    // handle counts as not lost.
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)
        return false;
    PGconn* connection = *static_cast<PGconn* const*>(handle.constData());
    return connection && PQstatus(connection) == CONNECTION_BAD;
}

Status reopen(QSqlDatabase db)
{
    // The kept statements are dropped before the close, because they were prepared on the old
    // server session.
    PreparedStatements::release(db);
    db.close();
    if (!db.open())
        return Status::failure(StoreHealth::failureText(db.lastError()));
    QStringList listened;
    {
        QMutexLocker lock(&channels().mutex);
        // The list is copied under the lock so that subscribing, which talks to the server, runs
        // without holding the mutex.
        listened = channels().byConnection.value(db.connectionName());
    }
    for (const QString& channel : listened)
        db.driver()->subscribeToNotification(channel);
    return Status::success();
}

void listenAgain(const QSqlDatabase& db, const QString& channel)
{
    QMutexLocker lock(&channels().mutex);
    QStringList& listened = channels().byConnection[db.connectionName()];
    if (!listened.contains(channel))
        listened << channel;
}

} // namespace StoreReconnect
