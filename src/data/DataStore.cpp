#include "DataStore.h"

#include "PostgresFailure.h"
#include "PreparedStatements.h"
#include "StoreHealth.h"
#include "common/FilePath.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

DataStore::DataStore(const QString& connectionName)
    : m_connectionName(connectionName)
{
}

DataStore::~DataStore()
{
    close();
}

QString DataStore::sqlitePath(const QString& dataFolder)
{
    return FilePath::join(dataFolder, QLatin1String(sqliteFileName));
}

bool DataStore::holdsData(const QString& dataFolder)
{
    const QString path = sqlitePath(dataFolder);
    const QFileInfo main(path);
    const QFileInfo wal(path + QStringLiteral("-wal"));
    // An empty main file with a non-empty -wal still counts, because committed pages can sit only
    // in the log until a checkpoint copies them in.
    return (main.exists() && main.size() > 0) || (wal.exists() && wal.size() > 0);
}

Status DataStore::openSqlite(const QString& dataFolder)
{
    close();
    // The store holds customers' details and the users' password hashes:
    // only the program's own user may read it.
    QFile::setPermissions(dataFolder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(sqlitePath(dataFolder));
    // Waits up to 5000 ms for another connection's lock instead of failing at once as busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        return Status::failure(StoreHealth::note(db.lastError()));
    return configureSqlite(db);
}

Status DataStore::openPostgres(const PostgresTarget& target)
{
    close();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    db.setHostName(target.host);
    db.setPort(target.port);
    db.setDatabaseName(target.database);
    db.setUserName(target.user);
    db.setPassword(target.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=5;application_name=hanvara"));
    if (!db.open()) {
        // The text is built before close, because close removes the connection whose lastError it
        // reads.
        const QString text = PostgresFailure::connectText(db.lastError(), target);
        close();
        return Status::failure(text);
    }
    QSqlQuery version(db);
    // A failed query, a missing row or a number below oldestPostgres all refuse the server.
    if (!version.exec(QStringLiteral("SHOW server_version_num")) || !version.next()
        || version.value(0).toInt() < oldestPostgres) {
        // isActive tells whether a value was read at all; otherwise 0 goes into the message.
        const QString text = PostgresFailure::tooOldText(version.isActive() ? version.value(0).toInt() : 0);
        // finish releases the query's result before close removes the connection it runs on.
        version.finish();
        close();
        return Status::failure(text);
    }
    return Status::success();
}

Status DataStore::configureSqlite(QSqlDatabase& db)
{
    QSqlQuery pragma(db);
    for (const char* statement : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
        if (!pragma.exec(QLatin1String(statement)))
            return Status::failure(StoreHealth::note(pragma.lastError()));
    }
    // SQLite gives its journal files the mode of the database file.
    const QString path = db.databaseName();
    // The -wal and -shm files may not exist yet, hence the exists check before each change of
    // mode.
    for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
        if (QFile::exists(file))
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return Status::success();
}

void DataStore::suspend(QSqlDatabase& db)
{
    // The kept statements are dropped before the close, so none outlives the connection it was
    // prepared on.
    PreparedStatements::release(db);
    db.close();
}

Status DataStore::resume(QSqlDatabase& db)
{
    if (!db.open())
        return Status::failure(StoreHealth::note(db.lastError()));
    return configureSqlite(db);
}

bool DataStore::isOpen() const
{
    // contains is checked first, so a name never registered reads as closed.
    return QSqlDatabase::contains(m_connectionName) && database().isOpen();
}

QSqlDatabase DataStore::database() const
{
    // Passing false means fetching the handle never reopens a closed connection.
    return QSqlDatabase::database(m_connectionName, false);
}

void DataStore::close()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        // The handle lives in its own block so it is gone before removeDatabase, which needs no
        // copy of the connection still alive.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        suspend(db);
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}
