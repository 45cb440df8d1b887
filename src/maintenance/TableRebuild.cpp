/*
 * Maintains a SQLite store file on a connection opened only for the job. run opens the file with a
 * five-second busy wait and applies the store's usual SQLite settings. rebuild then checks
 * integrity, adds up the daily totals again, reindexes the tables of steps() in order and vacuums
 * once after the last. Progress goes to 1 after the totals and then to each step's progressAfter.
 * The first failing step ends the sequence, and its status is returned.
 */
#include "TableRebuild.h"

#include "data/DailyTotals.h"
#include "data/DataStore.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace {

Status integrityOf(QSqlDatabase& db)
{
    QSqlQuery check(db);
    if (!check.exec(QStringLiteral("PRAGMA integrity_check")))
        return Status::failure(StoreHealth::note(check.lastError()));
    QStringList problems;
    // At most five lines of the report are kept. A healthy file answers with the single line ok,
    // so anything else, even no line at all, is reported as damage.
    while (check.next() && problems.size() < 5)
        problems << check.value(0).toString();
    if (problems != QStringList{QStringLiteral("ok")})
        return Status::failure(QStringLiteral("데이터 파일이 손상되었습니다.\r\r")
                               + problems.join(QLatin1Char('\n')));
    return Status::success();
}

Status execute(QSqlDatabase& db, const QString& statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        return Status::failure(StoreHealth::note(query.lastError()));
    return Status::success();
}

Status rebuild(QSqlDatabase& db, const std::function<void(int)>& progress)
{
    auto report = [&progress](int value) {
        if (progress)
            progress(value);
    };
    if (Status s = integrityOf(db); !s)
        return s;
    // The takings kept by day are added up again from the rows.
    if (Status s = DailyTotals::rebuild(db); !s)
        return s;
    report(1);
    const QList<TableRebuild::Step>& steps = TableRebuild::steps();
    for (const TableRebuild::Step& step : steps) {
        const QString table = SqlDialect::quoted(TableCatalogue::get(QLatin1String(step.table)).name);
        if (Status s = execute(db, QStringLiteral("REINDEX ") + table); !s)
            return s;
        // The file is rewritten once, after the last table.
        if (&step == &steps.last()) {
            if (Status s = execute(db, QStringLiteral("VACUUM")); !s)
                return s;
        }
        report(step.progressAfter);
    }
    return Status::success();
}

} // namespace

namespace TableRebuild {

const QList<Step>& steps()
{
    // This is the REINDEX order. The last entry's value equals progressMaximum, so the progress
    // ends full.
    static const QList<Step> order{{"GoMast", 2},  {"Inout", 3}, {"Setup", 4}, {"Damdang", 5},
                                   {"Gomast2", 6}, {"User", 8},  {"Sales", 9}};
    return order;
}

Status run(const QString& databasePath, const std::function<void(int)>& progress)
{
    // The name carries the thread id, so runs on different threads use different connections.
    const QString name = QStringLiteral("hanvara-rebuild-%1").arg(quintptr(QThread::currentThreadId()));
    if (!QFileInfo::exists(databasePath))
        return Status::failure(QStringLiteral("데이터 파일이 없습니다.\n") + databasePath);
    Status result = Status::success();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            result = Status::failure(StoreHealth::note(db.lastError()));
        else if (result = DataStore::configureSqlite(db); result)
            result = rebuild(db, progress);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace TableRebuild
