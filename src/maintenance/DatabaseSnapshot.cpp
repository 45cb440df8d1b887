/*
 * Copies SQLite databases page by page with SQLite's online backup API. This serves both the
 * backup's snapshot and replacing a file's content in place. It also reads a file's row counts and
 * page size and can change that page size. Each function opens its own Connection, which closes
 * its handle when it goes out of scope, so every early return releases the file.
 */
#include "DatabaseSnapshot.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>

namespace {

// A thin owner of one sqlite3 handle. The handle is null until open(), and closing a null handle
// does nothing.
struct Connection
{
    sqlite3* handle = nullptr;
    // sqlite3_open_v2 hands back a handle even when it fails, so the destructor closes that too.
    ~Connection() { sqlite3_close(handle); }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(handle)); }

    Status open(const QString& path, int flags)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr) != SQLITE_OK)
            return Status::failure(error());
        // Waits up to five seconds on locks held by other connections, such as the program's own,
        // before a statement gives up as busy.
        sqlite3_busy_timeout(handle, 5000);
        return Status::success();
    }

    Status exec(const char* statement)
    {
        char* message = nullptr;
        // SQLite allocates the error text; it is copied into a QString before sqlite3_free
        // releases it.
        if (sqlite3_exec(handle, statement, nullptr, nullptr, &message) == SQLITE_OK)
            return Status::success();
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        return Status::failure(text);
    }
};

// Copies every page of `source` into `target` in one step: a single read
// transaction of the source and a single write transaction of the target.
Status copyPages(Connection& source, Connection& target)
{
    // A failure to start is reported through the target handle, where SQLite records it.
    sqlite3_backup* backup = sqlite3_backup_init(target.handle, "main", source.handle, "main");
    if (!backup)
        return Status::failure(target.error());
    // A count of -1 copies all remaining pages in one step.
    int rc = sqlite3_backup_step(backup, -1);
    // Busy or locked results are retried every 50 ms until SQLite returns anything else.
    while (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        sqlite3_sleep(50);
        rc = sqlite3_backup_step(backup, -1);
    }
    // Called on every path; it releases the backup object whether or not the copy finished.
    sqlite3_backup_finish(backup);
    // Only SQLITE_DONE means every page was copied.
    if (rc != SQLITE_DONE)
        return Status::failure(QString::fromUtf8(sqlite3_errstr(rc)));
    return Status::success();
}

} // namespace

namespace DatabaseSnapshot {

Status write(const QString& databasePath, const QString& copyPath)
{
    // An older copy is removed, so the target starts as a new, empty file.
    QFile::remove(copyPath);
    Connection source;
    Connection target;
    // The source opens read-only, so taking the copy never writes to the live database.
    if (Status s = source.open(databasePath, SQLITE_OPEN_READONLY); !s)
        return s;
    if (Status s = target.open(copyPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE); !s)
        return s;
    if (Status s = copyPages(source, target); !s)
        return s;
    // The copy is one file: a rollback journal, whatever the source's mode is.
    return target.exec("PRAGMA journal_mode=DELETE");
}

// Unlike write(), the target must already exist (no CREATE flag), and its file keeps its place.
// Connections already open on it see the new pages.
Status replaceContent(const QString& sourcePath, const QString& targetPath)
{
    Connection source;
    Connection target;
    if (Status s = source.open(sourcePath, SQLITE_OPEN_READONLY); !s)
        return s;
    if (Status s = target.open(targetPath, SQLITE_OPEN_READWRITE); !s)
        return s;
    // Full syncing means the commit at the end of the copy is on disk before this returns.
    if (Status s = target.exec("PRAGMA synchronous=FULL"); !s)
        return s;
    return copyPages(source, target);
}

// Returns the row count of each user table, keyed by name. It fails at the first table that cannot
// be counted.
Result<QMap<QString, qint64>> rowCounts(const QString& databasePath)
{
    using Counts = Result<QMap<QString, qint64>>;
    Connection db;
    if (Status s = db.open(databasePath, SQLITE_OPEN_READONLY); !s)
        return Counts::failure(s.error());
    QStringList tables;
    sqlite3_stmt* statement = nullptr;
    // In LIKE an underscore matches any character, so it is escaped here to leave out only names
    // that really begin with "sqlite_".
    if (sqlite3_prepare_v2(
            db.handle,
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
            "ESCAPE '\\' ORDER BY name",
            -1, &statement, nullptr)
        != SQLITE_OK)
        return Counts::failure(db.error());
    while (sqlite3_step(statement) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    QMap<QString, qint64> counts;
    for (const QString& table : tables) {
        // The names come from the file's own catalogue; quoted as identifiers.
        QString quoted = table;
        // Example: a table named a"b is queried as "a""b".
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        const QByteArray count = QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(quoted).toUtf8();
        statement = nullptr;
        const bool read
            = sqlite3_prepare_v2(db.handle, count.constData(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW;
        if (read)
            counts.insert(table, sqlite3_column_int64(statement, 0));
        sqlite3_finalize(statement);
        if (!read)
            return Counts::failure(db.error());
    }
    return counts;
}

int pageSize(const QString& databasePath)
{
    Connection db;
    if (!db.open(databasePath, SQLITE_OPEN_READONLY))
        return 0;
    sqlite3_stmt* statement = nullptr;
    int size = 0;
    if (sqlite3_prepare_v2(db.handle, "PRAGMA page_size", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        size = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return size;
}

Status setPageSize(const QString& databasePath, int pageSize)
{
    Connection db;
    if (Status s = db.open(databasePath, SQLITE_OPEN_READWRITE); !s)
        return s;
    // SQLite cannot change the page size of a database in WAL mode, so the rollback journal is
    // selected first.
    if (Status s = db.exec("PRAGMA journal_mode=DELETE"); !s)
        return s;
    if (Status s = db.exec(QByteArray("PRAGMA page_size=" + QByteArray::number(pageSize)).constData()); !s)
        return s;
    // The new page size only takes effect when VACUUM rebuilds the file.
    return db.exec("VACUUM");
}

} // namespace DatabaseSnapshot
