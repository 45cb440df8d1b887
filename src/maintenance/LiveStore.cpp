/*
 * Takes the program's SQLite store offline for a restore and brings it back in the reverse order:
 * data module tables, then checkpoint and connection on release, and connection, SQLite settings,
 * then tables on reopen.
 */
#include "LiveStore.h"

#include "data/DataStore.h"
#include "data/TDm.h"

#include <QSqlError>
#include <QSqlQuery>

namespace LiveStore {

Status release(TDm& dm)
{
    dm.close();
    QSqlDatabase db = dm.database();
    {
        QSqlQuery checkpoint(db);
        if (!checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
            return Status::failure(checkpoint.lastError().text());
    }
    db.close();
    return Status::success();
}

Status reopen(TDm& dm)
{
    QSqlDatabase db = dm.database();
    if (!db.isOpen() && !db.open())
        return Status::failure(db.lastError().text());
    if (Status s = DataStore::configureSqlite(db); !s)
        return s;
    QString error;
    if (!dm.open(&error))
        return Status::failure(error);
    return Status::success();
}

} // namespace LiveStore
