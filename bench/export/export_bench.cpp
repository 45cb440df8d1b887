// Usage: hanvara_export_bench DATA_FOLDER [OUTPUT_FOLDER]
// Exports every visit row of the data folder (prepare it with
// "hanvara_datagen --home DIR --customers 10000 --visits 100000") through the
// model the visit grid uses to each export kind, and prints the time of each
// beside the time the sqlite3 C API takes to read the same rows and columns,
// with the peak memory of the process afterwards.

#include "data/CatalogueQueryModel.h"
#include "data/DataStore.h"
#include "data/SqlDialect.h"
#include "data/TableCatalogue.h"
#include "output/ExportSource.h"
#include "output/GridExport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

// User and system time of the process so far: on a loaded machine the
// wall-clock time says more about the other processes.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Reads every visit row with every field, as the raw yardstick.
double rawReadSeconds(const QString& dataFolder, int* rows)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(DataStore::sqlitePath(dataFolder).toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                    nullptr);
    const QByteArray sql = QStringLiteral("SELECT %1 FROM \"Inout\" ORDER BY \"No\"")
                               .arg(SqlDialect::columnList(TableCatalogue::get(QStringLiteral("Inout"))))
                               .toUtf8();
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    *rows = 0;
    const int count = sqlite3_column_count(statement);
    volatile qint64 sink = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++*rows;
        for (int c = 0; c < count; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_TEXT)
                sink = sink + sqlite3_column_bytes(statement, c);
            else
                sink = sink + sqlite3_column_int64(statement, c);
        }
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER [OUTPUT_FOLDER]\n", argv[0]);
        return 2;
    }
    const QString dataFolder = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir temp;
    const QString outFolder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path();

    int rawRows = 0;
    const double raw = rawReadSeconds(dataFolder, &rawRows);
    std::printf("raw sqlite3 read of %d visit rows: %.3f s\n", rawRows, raw);

    DataStore store(QStringLiteral("bench"));
    if (!store.openSqlite(dataFolder)) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    const TableDef& inout = TableCatalogue::get(QStringLiteral("Inout"));
    CatalogueQueryModel model(inout, store.database());
    model.setOrderIndex(QStringLiteral("PRIMARY"));
    QElapsedTimer opened;
    opened.start();
    if (!model.refresh()) {
        std::fprintf(stderr, "%s\n", qPrintable(model.lastErrorText()));
        return 1;
    }
    std::printf("grid model opened on %d rows: %.3f s\n", model.rowCount(), opened.nsecsElapsed() / 1e9);
    QList<int> shown; // the columns the grid shows
    for (int c = 0; c < model.columnCount(); ++c)
        if (!model.fieldAt(c).caption.isEmpty())
            shown << c;

    std::printf("%-5s %10s %10s %10s %12s %10s\n", "kind", "seconds", "CPU s", "vs raw", "MB written",
                "peak MB");
    for (ExportKind kind : ExportKinds::all()) {
        const QString file = QStringLiteral("%1/visits.%2").arg(outFolder, ExportKinds::extension(kind));
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = cpuSeconds();
        const Status written = GridExport::write(ExportSource(model, shown), file, kind);
        const double seconds = timer.nsecsElapsed() / 1e9;
        const double cpu = cpuSeconds() - cpuBefore;
        if (!written) {
            std::fprintf(stderr, "%s\n", qPrintable(written.error()));
            return 1;
        }
        std::printf("%-5s %10.3f %10.3f %10.2f %12.1f %10.0f\n", qPrintable(ExportKinds::extension(kind)),
                    seconds, cpu, seconds / raw, QFileInfo(file).size() / 1048576.0, peakMegabytes());
    }
    return 0;
}
