// Usage: hanvara_archive_bench DATA_FOLDER WORK_FOLDER
// Backs the data folder up while a connection of the program holds it open,
// then packs a copy of the same files with "zip -6"; unpacks the archive with
// the restore's reader and with "unzip" (then SQLite's quick check), and
// restores it whole into a copy held open. Prints the wall-clock times.
#include "data/DataStore.h"
#include "maintenance/DataArchive.h"
#include "maintenance/DataRestore.h"
#include "maintenance/ZipReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>

namespace {

double seconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

bool runTool(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool done = process.waitForFinished(-1) && process.exitCode() == 0;
    if (!done)
        std::fprintf(stderr, "%s failed: %s %s\n", qPrintable(program), qPrintable(process.errorString()),
                     process.readAll().constData());
    return done;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER WORK_FOLDER\n", argv[0]);
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    const QDir work(QString::fromLocal8Bit(argv[2]));
    work.mkpath(QStringLiteral("."));

    DataStore store;
    if (!store.openSqlite(data)) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    DataArchiveRequest request;
    request.backupPath = work.filePath(QStringLiteral("ours"));
    request.programFolder = work.path();
    request.dataFolder = data;
    request.now = QDateTime::currentDateTime();
    QDir(request.backupPath).removeRecursively();
    QElapsedTimer timer;
    timer.start();
    const Result<DataArchiveResult> made = DataArchive::MakeDataArchive(request);
    const double ours = seconds(timer);
    if (!made) {
        std::fprintf(stderr, "%s\n", qPrintable(made.error()));
        return 1;
    }

    // zip -6 of a copy of the same files (the database checkpointed first).
    store.close();
    const QString copy = work.filePath(QStringLiteral("copy"));
    QDir(copy).removeRecursively();
    QDir().mkpath(copy);
    for (const QString& name : QDir(data).entryList(QDir::Files))
        QFile::copy(QDir(data).filePath(name), QDir(copy).filePath(name));
    // The copy is read from the page cache, as the backup read the database: both warm.
    const QString zipArchive = work.filePath(QStringLiteral("info-zip.zip"));
    QFile::remove(zipArchive);
    timer.restart();
    runTool(QStringLiteral("zip"),
            QStringList{QStringLiteral("-6"), QStringLiteral("-q"), zipArchive}
                + QDir(copy).entryList(QDir::Files),
            copy);
    const double infoZip = seconds(timer);

    const QString ourUnpack = work.filePath(QStringLiteral("unpacked-ours"));
    QDir(ourUnpack).removeRecursively();
    QDir().mkpath(ourUnpack);
    timer.restart();
    ZipReader reader;
    if (!reader.open(made->archivePath) || !reader.extractAll(ourUnpack, {})) {
        std::fprintf(stderr, "unpacking failed\n");
        return 1;
    }
    const double ourRestore = seconds(timer);
    const QString toolUnpack = work.filePath(QStringLiteral("unpacked-unzip"));
    QDir(toolUnpack).removeRecursively();
    timer.restart();
    runTool(
        QStringLiteral("unzip"),
        {QStringLiteral("-q"), QStringLiteral("-o"), made->archivePath, QStringLiteral("-d"), toolUnpack});
    const double unzip = seconds(timer);
    // The goal's yardstick: unzip and SQLite's quick check of what it unpacked.
    timer.restart();
    runTool(QStringLiteral("sqlite3"),
            {DataStore::sqlitePath(toolUnpack), QStringLiteral("PRAGMA quick_check")});
    const double quickCheck = seconds(timer);

    // The whole restore into the copied data folder, held open as the program would: unpack
    // beside it, check, close the connection, rename the database into place, open again.
    DataStore copyStore(QStringLiteral("copy"));
    copyStore.openSqlite(copy);
    timer.restart();
    const DataRestore restore(made->archivePath, copy, work.path());
    QElapsedTimer step;
    step.start();
    if (!restore.checkArchive() || !restore.stage({})) {
        std::fprintf(stderr, "unpacking failed\n");
        return 1;
    }
    const double staging = seconds(step);
    step.restart();
    if (!restore.checkStaged()) {
        std::fprintf(stderr, "check failed\n");
        return 1;
    }
    const double checking = seconds(step);
    step.restart();
    QSqlDatabase db = copyStore.database();
    DataStore::suspend(db);
    if (!restore.moveIntoPlace() || !DataStore::resume(db)) {
        std::fprintf(stderr, "replacing failed\n");
        return 1;
    }
    std::printf("restore steps: unpack %.2f s, check %.2f s, replace %.2f s\n", staging, checking,
                seconds(step));
    const double wholeRestore = seconds(timer);

    std::printf("backup (open store):  %.2f s   zip -6: %.2f s   ratio %.2f\n", ours, infoZip,
                ours / infoZip);
    std::printf("unpack (restore):     %.2f s   unzip:  %.2f s   ratio %.2f\n", ourRestore, unzip,
                ourRestore / unzip);
    std::printf("whole restore:        %.2f s   unzip:  %.2f s   ratio %.2f\n", wholeRestore, unzip,
                wholeRestore / unzip);
    std::printf("whole restore:        %.2f s   unzip + quick_check: %.2f + %.2f s   ratio %.2f (goal 1.5)\n",
                wholeRestore, unzip, quickCheck, wholeRestore / (unzip + quickCheck));
    std::printf("archive %lld bytes, zip -6 %lld bytes\n", QFileInfo(made->archivePath).size(),
                QFileInfo(zipArchive).size());
    return 0;
}
