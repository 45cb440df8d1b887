#pragma once

#include "common/Result.h"

#include <QSqlDatabase>
#include <QString>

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
