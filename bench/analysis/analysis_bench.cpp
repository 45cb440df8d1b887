// Usage: hanvara_analysis_bench DATA_FOLDER [START END]
// Runs each of the nine analyses for a period (default: the last calendar
// year that has visits) on a data folder prepared with
// "hanvara_datagen --home DIR --customers 100000 --visits 2000000" and prints,
// for each, the time to the grid's first screen (the first page read and
// every cell of it formatted), to the whole result's row count, to the sum of
// a money column and to the last page, beside the same SQL stepped through
// the sqlite3 C API (to its 40th row and to its end), and the peak memory.
// The takings kinds (6 to 8) read the totals kept by day; their same figures
// from the visit and sale rows follow, stepped through the C API as well.

#include "data/DataStore.h"
#include "data/SchemaUpgrade.h"
#include "reports/AnalysisQueries.h"
#include "reports/AnalysisSession.h"
#include "settings/SettingsKeys.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// User and system time of the process so far: on a loaded machine the
// wall-clock time says more about the other processes.
double cpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double milliseconds(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

struct RawTimes
{
    double firstScreen = 0;
    double all = 0;
    double allCpu = 0;
    qint64 rows = 0;
};

// The statement stepped to its 40th row, then to its end.
RawTimes rawRun(sqlite3* db, const AnalysisSql& sql)
{
    RawTimes times;
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = cpuMilliseconds();
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.select().toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return times;
    }
    int index = 1;
    for (const QVariant& value : sql.bound) {
        if (value.typeId() == QMetaType::Double)
            sqlite3_bind_double(statement, index++, value.toDouble());
        else {
            const QByteArray utf8 = value.toString().toUtf8();
            sqlite3_bind_text(statement, index++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
    }
    const int columns = sqlite3_column_count(statement);
    volatile qint64 sink = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++times.rows;
        for (int c = 0; c < columns; ++c)
            sink = sink + sqlite3_column_bytes(statement, c);
        if (times.rows == 40)
            times.firstScreen = milliseconds(timer);
    }
    times.all = milliseconds(timer);
    times.allCpu = cpuMilliseconds() - cpuBefore;
    if (times.rows < 40)
        times.firstScreen = times.all;
    sqlite3_finalize(statement);
    return times;
}

// Reads and formats every cell of rows [first, last), as the grid paints them.
void paint(const AnalysisResultModel& model, int first, int last)
{
    volatile qsizetype sink = 0;
    for (int row = first; row < last; ++row)
        for (int c = 0; c < model.columnCount(); ++c)
            sink = sink + model.data(model.index(row, c)).toString().size();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER [START END]\n", argv[0]);
        return 2;
    }
    const QString dataFolder = QString::fromLocal8Bit(argv[1]);
    DataStore store(QStringLiteral("bench"));
    if (!store.openSqlite(dataFolder)) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    // A store of an earlier release gains its kept totals here, as at a start.
    const Result<CreatedNowMarkers> created
        = CreateMissingTables(store.database(), {QDate::currentDate(), {}});
    if (!created) {
        std::fprintf(stderr, "%s\n", qPrintable(created.error()));
        return 1;
    }
    SchemaUpgrade::UpgradeAfterCreation(store.database(), SettingsKeys::currentDataVersion, *created);
    QSqlQuery probe(store.database());
    probe.exec(QStringLiteral("SELECT MAX(\"GDate\") FROM \"Inout\""));
    probe.next();
    const QString year = probe.value(0).toString().left(4);
    const QString start = argc > 3 ? QString::fromLocal8Bit(argv[2]) : year + QStringLiteral("-01-01");
    const QString end = argc > 3 ? QString::fromLocal8Bit(argv[3]) : year + QStringLiteral("-12-31");
    probe.exec(
        QStringLiteral("SELECT \"Damdang\", COUNT(*) FROM \"Inout\" GROUP BY \"Damdang\" ORDER BY 2 DESC"));
    probe.next();
    const QString designer = probe.value(0).toString();
    probe.finish();

    sqlite3* raw = nullptr;
    sqlite3_open_v2(DataStore::sqlitePath(dataFolder).toUtf8().constData(), &raw, SQLITE_OPEN_READONLY,
                    nullptr);

    std::printf("period %s ~ %s, designer of kind 4: %s\n", qPrintable(start), qPrintable(end),
                qPrintable(designer));
    std::printf("%-4s %8s %9s %9s %6s %9s %9s %9s %9s %9s %9s %7s %7s\n", "kind", "rows", "first ms",
                "raw40 ms", "ratio", "count ms", "cpu ms", "rawall ms", "raw cpu", "sum ms", "sum cpu",
                "last ms", "peak MB");
    const char* sumColumns[]
        = {"Amount", "Pay", "InPay", "Sumpay", "Pay", "total", "TotalPay", "TotalPay", "TotalPay"};
    for (int k = 0; k < AnalysisKinds::count; ++k) {
        AnalysisSession session(store.database());
        session.choose(*AnalysisKinds::fromIndex(k));
        session.setPeriod(start, end);
        session.setDesigner(designer);

        const RawTimes rawTimes = rawRun(raw, *AnalysisQueries::analysis(session.request()));

        QElapsedTimer timer;
        timer.start();
        const Status ran = session.run();
        paint(session.model(), 0, qMin(session.model().rowCount(), AnalysisResultModel::pageSize));
        const double first = milliseconds(timer);
        if (!ran) {
            std::fprintf(stderr, "%s\n", qPrintable(ran.error()));
            return 1;
        }
        const double cpuCount = cpuMilliseconds();
        timer.restart();
        session.countAll();
        const double count = first + milliseconds(timer);
        const double countCpu = cpuMilliseconds() - cpuCount;

        const double cpuSum = cpuMilliseconds();
        timer.restart();
        const Result<ColumnSum> sum
            = session.sum(session.model().sql().columnOf(QLatin1String(sumColumns[k])));
        const double summed = milliseconds(timer);
        const double sumCpu = cpuMilliseconds() - cpuSum;
        if (!sum)
            std::fprintf(stderr, "%s\n", qPrintable(sum.error()));

        const int rows = session.model().rowCount();
        timer.restart();
        paint(session.model(), qMax(0, rows - AnalysisResultModel::pageSize), rows);
        const double last = milliseconds(timer);
        if (rows != rawTimes.rows)
            std::fprintf(stderr, "kind %d: %d rows, raw %lld\n", k, rows, rawTimes.rows);
        std::printf("%-4d %8d %9.1f %9.1f %6.2f %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f %7.1f %7.0f\n", k, rows,
                    first, rawTimes.firstScreen, first / qMax(rawTimes.firstScreen, 0.001), count, countCpu,
                    rawTimes.all, rawTimes.allCpu, summed, sumCpu, last, peakMegabytes());
        const Result<AnalysisSql> fromRows
            = AnalysisQueries::analysis(session.request(), TakingsSource::Rows);
        if (fromRows && fromRows->select() != session.model().sql().select()) {
            const RawTimes rowTimes = rawRun(raw, *fromRows);
            std::printf("     the same from the visit and sale rows, raw: %lld rows, %.1f ms, cpu %.1f ms\n",
                        rowTimes.rows, rowTimes.all, rowTimes.allCpu);
        }
    }
    sqlite3_close(raw);
    return 0;
}
