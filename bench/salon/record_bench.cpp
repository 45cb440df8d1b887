// Usage: hanvara_record_bench [DATA_FOLDER] [RUNS]
// Copies the data folder's database (default /work/bench-data/Data) to a
// temporary folder and times recording treatments there: the median of RUNS
// recordings through VisitRecording, and of the same two statements through
// the sqlite3 C API in one transaction, and their ratio.

#include "data/DataStore.h"
#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "salon/VisitRecording.h"
#include "settings/SetupRow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>
#include <sys/resource.h>
#include <vector>

namespace {

// Wall clock and the thread's CPU time of each recording: the commit waits
// for the disk, which other processes share, the CPU time is ours alone.
struct Times
{
    // One entry per recording, in milliseconds, later reduced by median().
    std::vector<double> wall;
    std::vector<double> cpu;
    double userMs = 0; // the whole loop's user and system CPU time
    double systemMs = 0;
};

// Adds the thread's user and system time since `before` to the times.
struct SplitCpu
{
    // The snapshot is taken at construction, so SplitCpu must be created just before the loop it
    // measures.
    rusage before{};
    SplitCpu() { getrusage(RUSAGE_THREAD, &before); }
    // For example, 1 s and 250,000 µs gives 1,250 ms.
    static double ms(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }
    void addTo(Times& times) const
    {
        rusage after{};
        getrusage(RUSAGE_THREAD, &after);
        times.userMs += ms(after.ru_utime) - ms(before.ru_utime);
        times.systemMs += ms(after.ru_stime) - ms(before.ru_stime);
    }
};

// Counts only the calling thread's CPU time, so time spent waiting for the disk at commit is left
// out.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Takes a copy so sorting leaves the caller's list alone. With an even count it returns the upper
// middle value, for example index 2 of 4.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The highest No stands in for the count, and both timers draw No from 1 to this value. An empty
// table gives 0.
qint64 customerCount(QSqlDatabase db)
{
    QSqlQuery query(db);
    query.exec(QStringLiteral("SELECT MAX(\"No\") FROM \"GoMast\""));
    return query.next() ? query.value(0).toLongLong() : 0;
}

Times timeCore(QSqlDatabase db, qint64 customers, int runs)
{
    VisitRecording recording(db);
    RowStore rows(db);
    // The setup row is loaded once, outside the loop and the timing.
    SetupRow setup = SetupRow::load(db).value();
    Times ms;
    const SplitCpu split;
    for (int i = 0; i < runs; ++i) {
        // bounded(customers) gives 0..customers-1, so the +1 yields 1..customers.
        const qint64 no = QRandomGenerator::global()->bounded(customers) + 1;
        // The dialog has read the customer when it opened; OK completes and stores.
        const QVariantMap customer = *rows.fetchOne(TableCatalogue::get("GoMast"), "No", no);
        QElapsedTimer timer;
        timer.start();
        const double cpu = threadMilliseconds();
        const PreparedVisit visit
            = VisitRecording::PrepareVisitRow(customer, 7, QStringLiteral("일반 퍼머"), false);
        VisitEntry e{QDate(2027, 3, 1),
                     QTime(12, 0),
                     customer.value("Name").toString(),
                     QStringLiteral("일반 퍼머"),
                     QStringLiteral("시술"),
                     QStringLiteral("12,345"),
                     QStringLiteral("신용카드"),
                     QStringLiteral("0"),
                     {},
                     {},
                     {}};
        const CompletedRow done
            = VisitRecording::completeVisit(visit, e, setup, customer.value("gLevel").toString());
        // Any failed recording ends the program with exit code 1, so no median is ever taken over
        // failures.
        if (!recording.recordVisit(done.row, no)) {
            std::fprintf(stderr, "recording failed\n");
            std::exit(1);
        }
        ms.wall.push_back(timer.nsecsElapsed() / 1e6);
        ms.cpu.push_back(threadMilliseconds() - cpu);
    }
    // The user and system totals cover the whole loop, including the untimed fetches.
    split.addTo(ms);
    return ms;
}

Times timeRaw(const QString& path, qint64 customers, int runs)
{
    sqlite3* db = nullptr;
    // Opens the same copied file the core run used; that store was closed when its block ended.
    sqlite3_open(path.toUtf8().constData(), &db);
    // WAL with synchronous FULL makes each COMMIT wait for the log to reach the disk.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO \"Inout\" (\"Gono\", \"Name\", \"Gjong\", \"GDate\", \"GTime\", \"GWeek\", "
        "\"GMonth\", \"HairGubun\", \"HairStyle\", \"Pay\", \"Point\", \"paygubun\", \"CntFlag\") "
        "VALUES (?, '손님', '시술', '2027-03-01', '12:00', '월', '2027-03', '퍼머', '일반 퍼머', "
        "12345, 617.25, '신용카드', '7')",
        -1, &insert, nullptr);
    sqlite3_prepare_v2(
        db,
        "UPDATE \"GoMast\" SET \"Amount\" = \"Amount\" + 12345, \"Point\" = \"Point\" + 617.25, "
        "\"cnt7\" = \"cnt7\" + 1, \"Incount\" = \"Incount\" + 1, \"LastVisit\" = '2027-03-01' "
        "WHERE \"No\" = ?",
        -1, &update, nullptr);
    // The day's kept takings: by payment kind and by treatment name.
    sqlite3_stmt* takings = nullptr;
    // The upsert inserts Cnt 1 and Amount 12345 for a new day/source/item, and adds to the
    // existing row after that. For example, the third recording gives Cnt 3 and Amount 37035. ON
    // CONFLICT needs a unique constraint over those four columns.
    sqlite3_prepare_v2(db,
                       "INSERT INTO \"DayTotal\" (\"GDate\", \"GMonth\", \"Source\", \"Item\", \"Cnt\", "
                       "\"Amount\") VALUES ('2027-03-01', '2027-03', ?, ?, 1, 12345) "
                       "ON CONFLICT (\"GDate\", \"GMonth\", \"Source\", \"Item\") DO UPDATE SET "
                       "\"Cnt\" = \"DayTotal\".\"Cnt\" + excluded.\"Cnt\", "
                       "\"Amount\" = \"DayTotal\".\"Amount\" + excluded.\"Amount\"",
                       -1, &takings, nullptr);
    Times ms;
    const SplitCpu split;
    for (int i = 0; i < runs; ++i) {
        const qint64 no = QRandomGenerator::global()->bounded(customers) + 1;
        // Zero-padded to five digits, for example 42 becomes "00042"; longer numbers are kept
        // whole.
        const QByteArray gono = QByteArray::number(no).rightJustified(5, '0');
        QElapsedTimer timer;
        timer.start();
        const double cpu = threadMilliseconds();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // SQLITE_TRANSIENT makes SQLite copy the bytes at bind time.
        sqlite3_bind_text(insert, 1, gono.constData(), -1, SQLITE_TRANSIENT);
        const int inserted = sqlite3_step(insert);
        // Reset after each step so the statement can run again next iteration; the next bind
        // overwrites the old value.
        sqlite3_reset(insert);
        sqlite3_bind_int64(update, 1, no);
        const int updated = sqlite3_step(update);
        sqlite3_reset(update);
        int kept = SQLITE_DONE;
        // Two upserts per recording: the payment kind under source P and the treatment name under
        // source T.
        for (const auto& [source, item] : {std::pair("P", "신용카드"), std::pair("T", "일반 퍼머")}) {
            // SQLITE_STATIC is fine here because the strings are literals that outlive the
            // statement.
            sqlite3_bind_text(takings, 1, source, -1, SQLITE_STATIC);
            sqlite3_bind_text(takings, 2, item, -1, SQLITE_STATIC);
            // Keeps the latest result that is not DONE, so one failing upsert is enough to fail
            // the check below.
            if (const int step = sqlite3_step(takings); step != SQLITE_DONE)
                kept = step;
            sqlite3_reset(takings);
        }
        if (inserted != SQLITE_DONE || updated != SQLITE_DONE || kept != SQLITE_DONE) {
            std::fprintf(stderr, "raw statement failed: %s\n", sqlite3_errmsg(db));
            std::exit(1);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "raw commit failed: %s\n", sqlite3_errmsg(db));
            std::exit(1);
        }
        ms.wall.push_back(timer.nsecsElapsed() / 1e6);
        ms.cpu.push_back(threadMilliseconds() - cpu);
    }
    split.addTo(ms);
    // All statements are finalized before the connection is closed.
    sqlite3_finalize(insert);
    sqlite3_finalize(update);
    sqlite3_finalize(takings);
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString source = args.size() > 1 ? args.at(1) : QStringLiteral("/work/bench-data/Data");
    // RUNS defaults to 200 when not given.
    const int runs = args.size() > 2 ? args.at(2).toInt() : 200;
    // The temporary folder and the copy inside it are removed when main returns, so the source
    // database is never written.
    QTemporaryDir temp;
    const QString target = DataStore::sqlitePath(temp.path());
    if (!QFile::copy(DataStore::sqlitePath(source), target)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(DataStore::sqlitePath(source)));
        return 1;
    }
    Times core;
    qint64 customers = 0;
    {
        DataStore store(QStringLiteral("bench"));
        if (!store.openSqlite(temp.path())) {
            std::fprintf(stderr, "cannot open the copy\n");
            return 1;
        }
        customers = customerCount(store.database());
        // The warm-up's times are discarded, but its recordings still stay in the copy.
        timeCore(store.database(), customers, 10); // warm-up
        core = timeCore(store.database(), customers, runs);
    }
    timeRaw(target, customers, 10); // warm-up
    const Times raw = timeRaw(target, customers, runs);
    std::printf("customers %lld, runs %d\n", static_cast<long long>(customers), runs);
    std::printf("record treatment (core)   median %.3f ms wall, %.3f ms CPU\n", median(core.wall),
                median(core.cpu));
    std::printf("same statements (sqlite3) median %.3f ms wall, %.3f ms CPU\n", median(raw.wall),
                median(raw.cpu));
    std::printf("user / system CPU a recording, mean: core %.3f / %.3f ms, sqlite3 %.3f / %.3f ms\n",
                core.userMs / runs, core.systemMs / runs, raw.userMs / runs, raw.systemMs / runs);
    // A ratio above 1 means the core is slower; for example, 2.4 ms against 1.2 ms gives 2.00.
    std::printf("ratio %.2f wall, %.2f CPU\n", median(core.wall) / median(raw.wall),
                median(core.cpu) / median(raw.cpu));
    return 0;
}
