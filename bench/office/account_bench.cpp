// Usage: hanvara_account_bench [ROWS] [RUNS]
// Generates an account book of ROWS rows (default 100000) over a year in a
// temporary home and times rebuilding every running balance: the median of
// RUNS rebuilds through AccountBook::rebuildBalances, and of the same read
// and update through the sqlite3 C API in one transaction, and their ratio.
// Before each run every balance is set to 0, so that every row is written.

#include "data/DataStore.h"
#include "datagen/DataGenerator.h"
#include "office/AccountBook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// The vector is taken by value, so sorting leaves the caller's vector as it was. For an even count
// this returns the upper middle: {3, 1, 4, 2} sorts to {1, 2, 3, 4} and index 2 gives 3.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Exits the process with status 1, so a call to fail never returns to its caller.
void fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::exit(1);
}

// Only rebuildBalances sits between the timer's start and its reading. The zeroing UPDATE before
// it runs untimed.
std::vector<double> timeCore(const QString& dataFolder, int runs)
{
    DataStore store(QStringLiteral("bench"));
    if (const Status opened = store.openSqlite(dataFolder); !opened)
        fail("open", opened.error());
    AccountBook book(store.database());
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        // This reset runs on every pass, so no rebuild finds balances left correct by the one
        // before.
        QSqlQuery(store.database()).exec(QStringLiteral("UPDATE \"Account\" SET \"Janpay\" = 0"));
        QElapsedTimer timer;
        timer.start();
        if (const Status rebuilt = book.rebuildBalances(); !rebuilt)
            fail("rebuild", rebuilt.error());
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    return ms;
}

// Compares a result code with the one the call should give, such as SQLITE_OK for prepare or
// SQLITE_DONE for an UPDATE step. On a mismatch it exits with SQLite's message.
void check(sqlite3* db, int rc, int expected, const char* what)
{
    if (rc != expected)
        fail(what, QString::fromUtf8(sqlite3_errmsg(db)));
}

std::vector<double> timeRaw(const QString& path, int runs)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // WAL journaling and FULL sync are set before any timing, so each timed COMMIT pays for a full
    // sync.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    sqlite3_stmt* read = nullptr;
    // Both statements are prepared once and reset after each use, which keeps preparation out of
    // every timed run.
    sqlite3_stmt* update = nullptr;
    check(db,
          sqlite3_prepare_v2(
              db, "SELECT \"Num\", \"Inpay\", \"Outpay\" FROM \"Account\" ORDER BY \"GDate\", \"Num\"", -1,
              &read, nullptr),
          SQLITE_OK, "prepare read");
    check(db,
          sqlite3_prepare_v2(db, "UPDATE \"Account\" SET \"Janpay\" = ? WHERE \"Num\" = ?", -1, &update,
                             nullptr),
          SQLITE_OK, "prepare update");
    std::vector<double> ms;
    std::vector<std::pair<sqlite3_int64, double>> balances;
    for (int i = 0; i < runs; ++i) {
        sqlite3_exec(db, "UPDATE \"Account\" SET \"Janpay\" = 0", nullptr, nullptr, nullptr);
        QElapsedTimer timer;
        timer.start();
        check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK, "begin");
        // Balances are collected first and written only after the read is reset. This way no
        // UPDATE runs while the SELECT is still stepping over the table.
        balances.clear();
        double running = 0;
        while (sqlite3_step(read) == SQLITE_ROW) {
            // The running balance adds Inpay and subtracts Outpay in GDate, then Num, order. Rows
            // (100 in, 0 out) and (0 in, 30 out) get 100 and then 70.
            running = running + sqlite3_column_double(read, 1) - sqlite3_column_double(read, 2);
            balances.emplace_back(sqlite3_column_int64(read, 0), running);
        }
        sqlite3_reset(read);
        for (const auto& [num, balance] : balances) {
            sqlite3_bind_double(update, 1, balance);
            sqlite3_bind_int64(update, 2, num);
            check(db, sqlite3_step(update), SQLITE_DONE, "update");
            sqlite3_reset(update);
        }
        // The timed span ends after COMMIT, so the durable write is included, as it is in the core
        // rebuild's figure.
        check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK, "commit");
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    sqlite3_finalize(read);
    sqlite3_finalize(update);
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // toInt gives 0 for text that is not a number.
    const int rows = args.size() > 1 ? args.at(1).toInt() : 100000;
    const int runs = args.size() > 2 ? args.at(2).toInt() : 7;
    QTemporaryDir home;
    DataGeneratorOptions options;
    options.home = home.path();
    options.customers = 0;
    options.visits = 0;
    options.accounts = rows;
    options.showProgress = false;
    const Result<GeneratedDataSummary> generated = DataGenerator(options).run();
    if (!generated)
        fail("generate", generated.error());

    // This run's times are discarded, so first-run cache effects stay out of the median.
    timeCore(generated->dataFolder, 1); // warm-up
    const std::vector<double> core = timeCore(generated->dataFolder, runs);
    const std::vector<double> raw = timeRaw(DataStore::sqlitePath(generated->dataFolder), runs);
    const double coreMedian = median(core);
    const double rawMedian = median(raw);
    std::printf("account rows %d, runs %d\n", rows, runs);
    std::printf("rebuild balances (core)    median %.1f ms\n", coreMedian);
    std::printf("same update (sqlite3 C API) median %.1f ms\n", rawMedian);
    // Above 1 means the core path is slower, so 120 ms against 80 ms prints 1.50.
    std::printf("ratio %.2f\n", coreMedian / rawMedian);
    return 0;
}
