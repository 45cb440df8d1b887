#include "DatabaseSnapshot.h"

#include <QFile>
#include <sqlite3.h>

namespace {

struct Connection
{
    sqlite3* handle = nullptr;
    ~Connection() { sqlite3_close(handle); }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(handle)); }
};

} // namespace

namespace DatabaseSnapshot {

Status write(const QString& databasePath, const QString& copyPath)
{
    QFile::remove(copyPath);
    Connection source;
    Connection target;
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &source.handle, SQLITE_OPEN_READONLY,
                        nullptr)
        != SQLITE_OK)
        return Status::failure(source.error());
    sqlite3_busy_timeout(source.handle, 5000);
    if (sqlite3_open_v2(QFile::encodeName(copyPath).constData(), &target.handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK)
        return Status::failure(target.error());
    sqlite3_backup* backup = sqlite3_backup_init(target.handle, "main", source.handle, "main");
    if (!backup)
        return Status::failure(target.error());
    // One step over every page: a single read transaction, so one moment's data.
    int rc = sqlite3_backup_step(backup, -1);
    while (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        sqlite3_sleep(50);
        rc = sqlite3_backup_step(backup, -1);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        return Status::failure(QString::fromUtf8(sqlite3_errstr(rc)));
    // The copy is one file: its journal mode is a rollback journal, whatever the source's is.
    char* message = nullptr;
    if (sqlite3_exec(target.handle, "PRAGMA journal_mode=DELETE", nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        return Status::failure(text);
    }
    return Status::success();
}

} // namespace DatabaseSnapshot
