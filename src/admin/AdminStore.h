#pragma once

#include "data/DataFolderLock.h"
#include "data/DataStore.h"

#include <QString>
#include <optional>

// The data of a program folder as the tool reaches it: the data folder named
// by the alias, the store opened beside a counter that may be working on it,
// and the lock that keeps the counters off while the store is replaced. A
// failure carries its Korean message and the tool's exit code.
class AdminStore
{
public:
    struct Failure
    {
        int exitCode = 0;
        QString message;
    };

    explicit AdminStore(QString programFolder);

    // Finds the data folder (the alias is made on first use, as at the
    // program's first start). `creating`: an empty folder is fine.
    bool resolve(bool creating = false);
    // Opens the store; it must hold this program's tables.
    bool open();
    // Takes the data folder's lock; refused while a counter holds it. A
    // server's store has no such lock: the counters share it by design.
    bool lock();
    void close() { m_store.close(); }

    const QString& programFolder() const { return m_programFolder; }
    const QString& dataFolder() const { return m_dataFolder; }
    // The server the alias names; nullopt for the data folder's own file.
    const std::optional<PostgresTarget>& server() const { return m_server; }
    QSqlDatabase database() const { return m_store.database(); }
    // The store as a message names it: its file, or the server's database.
    QString storeName() const;
    const Failure& failure() const { return m_failure; }

private:
    bool fail(int exitCode, const QString& message);

    QString m_programFolder;
    QString m_dataFolder;
    std::optional<PostgresTarget> m_server;
    DataStore m_store{QStringLiteral("hanvara-admin")};
    DataFolderLock m_lock;
    Failure m_failure;
};
