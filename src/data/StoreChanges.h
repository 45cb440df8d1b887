#pragma once

#include <QObject>
#include <QStringList>

class QSqlDatabase;

// The one place every write of the core reports the tables it changed, so
// that no screen has to remember telling the lists. RowStore reports each
// statement it ran, core code running a statement of its own calls
// `written`. Inside a Transaction the tables gather and are told once, after
// the commit, all together; a rollback tells nothing. Outside a transaction
// a write is told at once. The data module listens (TDm::announceChange).
class StoreChanges : public QObject
{
    Q_OBJECT

public:
    static StoreChanges& instance();

    // A statement on this connection changed these tables.
    static void written(const QSqlDatabase& db, const QStringList& tables);

    // Called by Transaction only.
    static void transactionBegun(const QSqlDatabase& db);
    static void transactionCommitted(const QSqlDatabase& db);
    static void transactionRolledBack(const QSqlDatabase& db);

signals:
    // Emitted on the writing thread; a listener elsewhere gets it queued.
    void tablesWritten(const QString& connectionName, const QStringList& tables);

private:
    StoreChanges();
};
