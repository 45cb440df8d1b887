#pragma once

#include "common/Result.h"

#include <QSqlDatabase>
#include <QString>

// Where a shared PostgreSQL store is. The password is none of the program's
// settings: libpq reads it from its own password file (~/.pgpass or
// PGPASSFILE), or it is asked for at start-up and kept only in memory.
struct PostgresTarget
{
    QString host; // a name, an address, or a folder holding the server's socket
    int port = 5432;
    QString database;
    QString user;
    QString password; // empty: libpq's password file
};

// The one database connection of the program. SQLite keeps everything in one
// file in the data folder; PostgreSQL is reached through the same calls.
class DataStore
{
public:
    static constexpr const char* sqliteFileName = "Hanvara.sqlite3";

    explicit DataStore(const QString& connectionName = QStringLiteral("hanvara"));
    ~DataStore();
    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    // Opens (creating if needed) the SQLite database of a data folder, with
    // write-ahead logging and full sync, so that whatever is committed
    // survives a crash.
    Status openSqlite(const QString& dataFolder);
    // The settings every SQLite connection of ours runs with: write-ahead
    // logging and full sync. For a connection opened again after a close.
    static Status configureSqlite(QSqlDatabase& db);

    // Closes a connection for a while (its file is about to be replaced),
    // with the statements kept for it; resume() opens the file again with
    // the settings above.
    static void suspend(QSqlDatabase& db);
    static Status resume(QSqlDatabase& db);

    // Connects to a PostgreSQL store; a failure says in Korean what is wrong
    // (server unreachable, password refused, database missing, server too old).
    Status openPostgres(const PostgresTarget& target);
    // The oldest server we run on: identity columns, ON CONFLICT, WITH FORCE.
    static constexpr int oldestPostgres = 130000;

    bool isOpen() const;
    QSqlDatabase database() const;
    void close();

    static QString sqlitePath(const QString& dataFolder);
    // True when the data folder holds a database of ours with something in
    // it: its file, or the write-ahead log of one whose main file is empty.
    static bool holdsData(const QString& dataFolder);

private:
    QString m_connectionName;
};
