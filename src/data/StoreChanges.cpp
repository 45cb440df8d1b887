/*
 * Collects the names of tables written on each connection and announces them through
 * tablesWritten. Outside a transaction written() announces at once; between transactionBegun and
 * transactionCommitted the names gather per connection name and go out once on commit, while a
 * rollback drops them. The pending lists sit behind a mutex.
 */
#include "StoreChanges.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QSqlDatabase>

namespace {

// Tables written inside the open transaction of each connection.
struct Pending
{
    QMutex mutex;
    QHash<QString, QStringList> byConnection;
};

Pending& pending()
{
    static Pending p;
    return p;
}

void addUnique(QStringList& into, const QStringList& tables)
{
    // Compared without case, so "Inout" and "INOUT" count as one table.
    for (const QString& table : tables)
        if (!into.contains(table, Qt::CaseInsensitive))
            into << table;
}

} // namespace

StoreChanges::StoreChanges()
{
    // Listeners connected with this as their context run on the program's
    // main thread, whichever thread asked for this first.
    if (QCoreApplication* app = QCoreApplication::instance())
        moveToThread(app->thread());
}

StoreChanges& StoreChanges::instance()
{
    static StoreChanges changes;
    return changes;
}

void StoreChanges::written(const QSqlDatabase& db, const QStringList& tables)
{
    if (tables.isEmpty())
        return;
    const QString connection = db.connectionName();
    {
        // The lock ends before the emit, so listeners that call back into these functions do not
        // wait on it.
        QMutexLocker lock(&pending().mutex);
        auto it = pending().byConnection.find(connection);
        if (it != pending().byConnection.end()) {
            addUnique(*it, tables);
            return;
        }
    }
    QStringList told;
    addUnique(told, tables);
    emit instance().tablesWritten(connection, told);
}

void StoreChanges::transactionBegun(const QSqlDatabase& db)
{
    QMutexLocker lock(&pending().mutex);
    // Beginning again on the same connection replaces any names gathered so far.
    pending().byConnection.insert(db.connectionName(), {});
}

void StoreChanges::transactionCommitted(const QSqlDatabase& db)
{
    QStringList tables;
    {
        QMutexLocker lock(&pending().mutex);
        tables = pending().byConnection.take(db.connectionName());
    }
    // A transaction that wrote nothing announces nothing.
    if (!tables.isEmpty())
        emit instance().tablesWritten(db.connectionName(), tables);
}

void StoreChanges::transactionRolledBack(const QSqlDatabase& db)
{
    QMutexLocker lock(&pending().mutex);
    pending().byConnection.remove(db.connectionName());
}
