/*
 * Tests restoring a data folder from a backup archive. The archive is checked, staged into a
 * staging folder and checked again, and only then moved into place while the program's store is
 * suspended. Helpers fill a data folder, read back its customers or its whole database as text,
 * and replay the program's restore order. The test binary is also that replaying child: started
 * with --restore-child, main runs restoreAsProgram, so killedRestoreLeavesOldOrNewData can kill a
 * real restore at random moments. Further tests cover refused and damaged archives, an older
 * installation's archive, the folder lock and the manifest's part in the check.
 */
#include "data/DataFolderLock.h"
#include "data/DataStore.h"
#include "data/RowStore.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "data/TableCreation.h"
#include "maintenance/ArchiveManifest.h"
#include "maintenance/DataArchive.h"
#include "maintenance/DataRestore.h"
#include "support/ArchiveTools.h"
#include "support/LegacyDataFolder.h"
#include "support/TableText.h"
#include "support/TempHome.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QtTest>
#include <sys/stat.h>

namespace {

// A data folder with every table and `rows` customers named after the tag.
bool fillDataFolder(const QString& folder, const QString& tag, int rows)
{
    QDir().mkpath(folder);
    DataStore store(QStringLiteral("fill"));
    if (!store.openSqlite(folder))
        return false;
    QSqlDatabase db = store.database();
    // Every table is created before the customers go in; a failure here or on any insert returns
    // false.
    if (!CreateMissingTables(db, CreationContext{QDate(2026, 12, 1), folder}))
        return false;
    // One commit for all rows keeps the large fills below, up to 30000 rows, quick.
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO \"GoMast\" (\"Gono\", \"Name\", \"Addr1\") VALUES (?, ?, ?)"));
    for (int i = 0; i < rows; ++i) {
        // Six-digit zero-padded numbers make text order equal numeric order, so a comparison such
        // as Gono < '000100' picks the first hundred.
        insert.addBindValue(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        // Names are the tag plus the row index, so min(Name) is the tag followed by 0, as in old0.
        insert.addBindValue(tag + QString::number(i));
        // Sixty copies of a character that changes with i modulo 100, giving every row some bulk.
        insert.addBindValue(QString(60, QChar(0xAC00 + i % 100)));
        if (!insert.exec())
            return false;
    }
    return db.commit();
}

// Customer count and first name of a data folder's database; "unreadable"
// when it does not open or fails SQLite's own check.
QString customersOf(const QString& folder)
{
    DataStore store(QStringLiteral("look"));
    if (!store.openSqlite(folder))
        return QStringLiteral("unreadable");
    const QStringList check = rowsAsText(store.database(), "PRAGMA integrity_check");
    if (check != QStringList{"ok"})
        return QStringLiteral("unreadable");
    // rowsAsText renders the one row as count|min, e.g. 30000|old0 for a folder filled with 30000
    // rows and tag old.
    const QStringList rows = rowsAsText(store.database(), "SELECT count(*), min(\"Name\") FROM \"GoMast\"");
    return rows.value(0);
}

// The whole database as one text, or empty when the folder does not open; tests compare it before
// and after a refused restore to show that nothing changed.
QString databaseTextOf(const QString& folder)
{
    DataStore store(QStringLiteral("text"));
    if (!store.openSqlite(folder))
        return {};
    return databaseAsText(store.database()).join(QLatin1Char('\n'));
}

// The restore as the window runs it, on an open store; prints each step.
int restoreAsProgram(const QString& archive, const QString& dataFolder, const QString& programFolder)
{
    // Each failing step returns its own code from 2 to 7; the parent test looks only at the data
    // left behind.
    DataStore store;
    if (!store.openSqlite(dataFolder))
        return 2;
    TDm dm(store.database());
    if (!dm.open())
        return 3;
    const DataRestore restore(archive, dataFolder, programFolder);
    // The archive is checked before anything is written.
    if (!restore.checkArchive())
        return 4;
    // The safety copy is taken before staging and leaves backupPath unset.
    DataArchiveRequest safety;
    safety.programFolder = programFolder;
    safety.dataFolder = dataFolder;
    safety.now = QDateTime::currentDateTime();
    safety.prefix = QStringLiteral("Auto_");
    safety.includeHidden = true;
    if (!DataArchive::MakeDataArchive(safety))
        return 5;
    if (!restore.stage({}) || !restore.checkStaged())
        return 6;
    // The data module closes and the connection is suspended before the files move; after the move
    // the connection resumes and the data module reopens on the restored file.
    dm.close();
    QSqlDatabase db = store.database();
    DataStore::suspend(db);
    if (!restore.moveIntoPlace() || !DataStore::resume(db) || !dm.open())
        return 7;
    return 0;
}

} // namespace

// The restore: the round trip, refused and damaged archives, an older
// installation's archive, and a restore killed at any moment.
class TestDataRestore : public QObject
{
    Q_OBJECT

private slots:
    void roundTripRestoresEveryRow();
    void refusedArchivesChangeNothing_data();
    void refusedArchivesChangeNothing();
    void legacyArchiveGoesThroughImport();
    void lockStaysWithRunningProgram();
    void manifestDecidesTheCheck_data();
    void manifestDecidesTheCheck();
    void killedRestoreLeavesOldOrNewData();

private:
    QString makeArchive(const QString& dataFolder);
    TempHome m_program;
    int m_archives = 0;
};

QString TestDataRestore::makeArchive(const QString& dataFolder)
{
    DataArchiveRequest request;
    request.programFolder = m_program.path();
    // Each archive in a folder of its own: no two share a name.
    request.backupPath = m_program.filePath(QStringLiteral("Backup%1").arg(++m_archives));
    request.dataFolder = dataFolder;
    request.now = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
    const Result<DataArchiveResult> made = DataArchive::MakeDataArchive(request);
    // Empty on failure, which callers check with isEmpty or by trying to open the file.
    return made ? made->archivePath : QString();
}

// The changes made after the archive (an insert through a RowStore, a delete, a Setup update, a
// changed memo) are undone, while a file the archive does not hold stays.
void TestDataRestore::roundTripRestoresEveryRow()
{
    TempHome home;
    const QString data = home.filePath("Data");
    QVERIFY(fillDataFolder(data, QStringLiteral("처음"), 300));
    home.writeFile("Data/메모.txt", "before");
    const QString archive = makeArchive(data);
    QVERIFY(!archive.isEmpty());
    const QString before = databaseTextOf(data);

    DataStore store;
    QVERIFY(store.openSqlite(data));
    TDm dm(store.database());
    QVERIFY(dm.open());
    // A statement the program prepared before the restore keeps working after it.
    RowStore rows(store.database());
    const TableDef& goMast = TableCatalogue::get("GoMast");
    QVERIFY(rows.insert(goMast, {{"Gono", "900000"}, {"Name", "이전"}}));
    QSqlQuery change(store.database());
    QVERIFY(change.exec("DELETE FROM \"GoMast\" WHERE \"Gono\" < '000100'"));
    QVERIFY(change.exec("UPDATE \"Setup\" SET \"BackupChk\" = 9"));
    change.finish();
    home.writeFile("Data/메모.txt", "after");
    home.writeFile("Data/새파일.txt", "not in the archive");

    const DataRestore restore(archive, data, m_program.path());
    QVERIFY(restore.checkArchive());
    const Result<int> staged = restore.stage({});
    QVERIFY2(staged, qPrintable(staged.error()));
    // The archive holds the database, the memo and the manifest, and the stage count is 2.
    QCOMPARE(*staged, 2);
    QVERIFY(restore.checkStaged());
    dm.close();
    QSqlDatabase db = store.database();
    DataStore::suspend(db);
    QVERIFY(restore.moveIntoPlace());
    QVERIFY(DataStore::resume(db));
    QVERIFY(dm.open());
    // All 300 archived customers are back, including the 100 that were deleted before the restore.
    QCOMPARE(dm.DbGomast()->rowCount(), 300);

    QCOMPARE(databaseTextOf(data), before);
    // The RowStore made before the restore still inserts, and the count goes on from the restored
    // 300.
    QVERIFY(rows.insert(goMast, {{"Gono", "900001"}, {"Name", "이후"}}));
    QCOMPARE(rowsAsText(store.database(), "SELECT count(*) FROM \"GoMast\""), QStringList{"301"});
    QCOMPARE(home.readFile("Data/메모.txt"), QByteArray("before"));
    QCOMPARE(home.readFile("Data/새파일.txt"), QByteArray("not in the archive"));
    // A successful move leaves no staging folder behind.
    QVERIFY(!QFileInfo::exists(DataRestore::stagingFolder(data)));
}

void TestDataRestore::refusedArchivesChangeNothing_data()
{
    // Entries that leave the data folder and the 'link' row are refused by name, so the error ends
    // with the entry; the cut-off archive and the fake database are refused without a name.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("named");
    QTest::newRow("parent folder") << "../evil.txt" << true;
    QTest::newRow("folder part") << "Sub/GoMast.DB" << true;
    QTest::newRow("backslash folder") << "Sub\\GoMast.DB" << true;
    QTest::newRow("absolute") << "/tmp/evil.txt" << true;
    QTest::newRow("drive") << "C:evil.txt" << true;
    QTest::newRow("link") << "Hanvara.sqlite3@link" << true;
    QTest::newRow("cut off") << "" << false;
    QTest::newRow("not our database") << "Hanvara.sqlite3" << false;
}

void TestDataRestore::refusedArchivesChangeNothing()
{
    QFETCH(QString, entry);
    QFETCH(bool, named);
    TempHome home;
    const QString data = home.filePath("Data");
    QVERIFY(fillDataFolder(data, QStringLiteral("그대로"), 20));
    const QString before = databaseTextOf(data);
    const QString archive = home.filePath("bad.zip");
    // The cut-off case: the first half of a good archive's bytes.
    if (entry.isEmpty()) {
        TempHome other;
        QVERIFY(fillDataFolder(other.filePath("Data"), QStringLiteral("다른"), 50));
        QFile good(makeArchive(other.filePath("Data")));
        QVERIFY(good.open(QIODevice::ReadOnly));
        const QByteArray whole = good.readAll();
        QVERIFY(home.writeFile("bad.zip", whole.left(whole.size() / 2)));
    } else {
        QVERIFY(ArchiveTools::writeArchive(
            archive, {{"GoMast.DB", "fine"}, {entry, "SQLite format 3 but not really"}}));
    }

    const DataRestore restore(archive, data, m_program.path());
    const Status checked = restore.checkArchive();
    Status result = checked;
    // Refusal may come at checkArchive, at staging or at checkStaged; once staging has run, the
    // staging folder is always discarded.
    if (checked) {
        const Result<int> staged = restore.stage({});
        result = staged ? restore.checkStaged() : staged.status();
        restore.discardStaging();
    }
    QVERIFY(!result);
    if (named)
        QVERIFY2(result.error().endsWith(entry.remove(QStringLiteral("@link"))), qPrintable(result.error()));
    // Nothing changed: the same database text, no file outside the data folder, no staging folder.
    QCOMPARE(databaseTextOf(data), before);
    QVERIFY(!QFileInfo::exists(home.filePath("evil.txt")));
    QVERIFY(!QFileInfo::exists(DataRestore::stagingFolder(data)));
}

void TestDataRestore::legacyArchiveGoesThroughImport()
{
    TempHome legacy;
    QVERIFY(LegacyDataFolder::writeVersion3(legacy.path()));
    const QString archive = legacy.filePath("old.zip");
    QStringList files = legacy.dir().entryList(QDir::Files);
    // The old folder's files are zipped flat with -j, like an older installation's backup.
    QCOMPARE(ArchiveTools::run("zip", QStringList{"-qj", archive} + files, nullptr, legacy.path()), 0);

    TempHome home;
    const QString data = home.filePath("Data");
    QVERIFY(fillDataFolder(data, QStringLiteral("지금"), 5));
    DataStore store;
    QVERIFY(store.openSqlite(data));
    TDm dm(store.database());
    QVERIFY(dm.open());
    const DataRestore restore(archive, data, m_program.path());
    // Staging converts the old tables, so this archive is never passed to checkArchive.
    QVERIFY(restore.stage({}));
    const Status checked = restore.checkStaged();
    QVERIFY2(checked, qPrintable(checked.error()));
    dm.close();
    QSqlDatabase db = store.database();
    DataStore::suspend(db);
    const Status moved = restore.moveIntoPlace();
    QVERIFY2(moved, qPrintable(moved.error()));
    QVERIFY(DataStore::resume(db));
    QString reopenError;
    QVERIFY2(dm.open(&reopenError), qPrintable(reopenError));
    // The old customers, with the columns of the current layout filled in.
    QVERIFY(dm.DbGomast()->rowCount() > 0);
    // The old customers come back, and every row gets the same gLevel value from the current
    // layout.
    QCOMPARE(rowsAsText(store.database(), "SELECT DISTINCT \"gLevel\" FROM \"GoMast\""), QStringList{"실버"});
    // The old table files are kept in a Paradox subfolder of the data folder.
    QVERIFY(QDir(data + "/Paradox").entryList(QDir::Files).contains("GoMast.DB", Qt::CaseInsensitive));
}

void TestDataRestore::lockStaysWithRunningProgram()
{
    TempHome home;
    const QString data = home.filePath("Data");
    QVERIFY(fillDataFolder(data, QStringLiteral("잠금"), 5));
    DataFolderLock running;
    QVERIFY(running.acquire(data));
    // The inode of the lock file held by the running program is noted so that it can be compared
    // after the restore.
    const QString lockPath = QDir(data).filePath(QLatin1String(DataFolderLock::lockFileName));
    struct stat before = {};
    QCOMPARE(::stat(QFile::encodeName(lockPath).constData(), &before), 0);

    // Neither a backup nor the restore's safety copy takes the lock along.
    DataArchiveRequest safety;
    safety.programFolder = m_program.path();
    safety.backupPath = home.filePath("Backup");
    safety.dataFolder = data;
    safety.now = QDateTime(QDate(2026, 12, 15), QTime(11, 0));
    safety.prefix = QStringLiteral("Auto_");
    safety.includeHidden = true;
    const Result<DataArchiveResult> safetyCopy = DataArchive::MakeDataArchive(safety);
    QVERIFY(safetyCopy);
    const QString archive = makeArchive(data);
    for (const QString& made : {safetyCopy->archivePath, archive}) {
        const QStringList entries = ArchiveTools::entryMethods(made).keys();
        QVERIFY2(!entries.contains(QLatin1String(DataFolderLock::lockFileName)),
                 qPrintable(entries.join(' ')));
    }

    // An archive that holds one (as older backups do) leaves the held file in place.
    TempHome old;
    // zip -j adds a lock file under the same name to an archive that has none.
    QVERIFY(old.writeFile(QLatin1String(DataFolderLock::lockFileName), "old"));
    QCOMPARE(
        ArchiveTools::run("zip", {"-qj", archive, old.filePath(QLatin1String(DataFolderLock::lockFileName))}),
        0);
    const DataRestore restore(archive, data, m_program.path());
    QVERIFY(restore.stage({}));
    QVERIFY(restore.checkStaged());
    QVERIFY(restore.moveIntoPlace());
    struct stat after = {};
    QCOMPARE(::stat(QFile::encodeName(lockPath).constData(), &after), 0);
    // The same inode means the restore did not replace the lock file, so the running program still
    // holds it.
    QCOMPARE(after.st_ino, before.st_ino);
    DataFolderLock second;
    // A second acquire still fails with the in-use message.
    QCOMPARE(second.acquire(data, 50).error(), DataFolderLock::inUseMessage(data));
}

void TestDataRestore::manifestDecidesTheCheck_data()
{
    // As packed passes the quick check. Without a manifest, or with one that does not parse, the
    // full check runs and passes. Another database under the packed manifest fails, and so does a
    // manifest that claims 41 customers where 40 were packed.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("restored");
    QTest::newRow("as packed") << "" << true;
    QTest::newRow("older archive without a manifest") << "no manifest" << true;
    QTest::newRow("another database under the manifest") << "other database" << false;
    QTest::newRow("row count not the packed one") << "row count" << false;
    QTest::newRow("manifest that is no manifest") << "garbage" << true;
}

void TestDataRestore::manifestDecidesTheCheck()
{
    // The quick check is only for a database that is the one packed: its
    // checksum and row counts as the manifest has them. Without a readable
    // manifest the full check decides.
    QFETCH(QString, change);
    QFETCH(bool, restored);
    TempHome home;
    const QString data = home.filePath("Data");
    QVERIFY(fillDataFolder(data, QStringLiteral("지금"), 20));
    TempHome packed;
    QVERIFY(fillDataFolder(packed.filePath("Data"), QStringLiteral("백업"), 40));
    const QString archive = makeArchive(packed.filePath("Data"));
    QVERIFY(ArchiveTools::entryMethods(archive).contains(QLatin1String(ArchiveManifest::fileName)));
    const QString manifestPath = packed.filePath(QLatin1String(ArchiveManifest::fileName));
    if (change == "no manifest") {
        QCOMPARE(ArchiveTools::run("zip", {"-qd", archive, QLatin1String(ArchiveManifest::fileName)}), 0);
    } else if (change == "other database") {
        TempHome other;
        QVERIFY(fillDataFolder(other.filePath("Data"), QStringLiteral("다른"), 40));
        // zip -j replaces the packed database entry with another folder's file of the same base
        // name, leaving the first database's manifest.
        QCOMPARE(ArchiveTools::run("zip", {"-qj", archive, DataStore::sqlitePath(other.filePath("Data"))}),
                 0);
    } else if (!change.isEmpty()) {
        QVERIFY(ArchiveTools::unzipInto(archive, packed.filePath("unpacked")));
        QByteArray text = packed.readFile("unpacked/" + QLatin1String(ArchiveManifest::fileName));
        text
            = change == "garbage" ? QByteArray("not a manifest\n") : text.replace("GoMast\t40", "GoMast\t41");
        // Written at the root of packed under the manifest's name, so zip -j replaces that entry.
        QVERIFY(packed.writeFile(QLatin1String(ArchiveManifest::fileName), text));
        QCOMPARE(ArchiveTools::run("zip", {"-qj", archive, manifestPath}), 0);
    }

    const DataRestore restore(archive, data, m_program.path());
    QVERIFY(restore.stage({}));
    const Status checked = restore.checkStaged();
    QCOMPARE(checked.ok(), restored);
    if (restored) {
        QVERIFY(restore.moveIntoPlace());
        QCOMPARE(customersOf(data), QStringLiteral("40|백업0"));
        // The manifest is not left in the data folder after the move.
        QVERIFY(!QFileInfo::exists(QDir(data).filePath(QLatin1String(ArchiveManifest::fileName))));
    } else {
        restore.discardStaging();
        // A refused check leaves the 20 current customers in place.
        QCOMPARE(customersOf(data), QStringLiteral("20|지금0"));
    }
}

void TestDataRestore::killedRestoreLeavesOldOrNewData()
{
    TempHome work;
    const QString oldTemplate = work.filePath("OldData");
    // 30000 old customers against an archive of 20000 new ones, so a full restore takes long
    // enough to be killed partway.
    QVERIFY(fillDataFolder(oldTemplate, QStringLiteral("old"), 30000));
    QVERIFY(fillDataFolder(work.filePath("NewData"), QStringLiteral("new"), 20000));
    const QString archive = makeArchive(work.filePath("NewData"));
    QVERIFY(!archive.isEmpty());
    const QString oldRows = customersOf(oldTemplate);
    const QString newRows = customersOf(work.filePath("NewData"));
    QCOMPARE(oldRows, QStringLiteral("30000|old0"));
    QCOMPARE(newRows, QStringLiteral("20000|new0"));

    auto runOnce = [&](int run, int killAfterMs) -> QString {
        const QString data = work.filePath(QStringLiteral("Run%1/Data").arg(run));
        QDir().mkpath(data);
        // Each run starts from a fresh copy of the old folder's files.
        for (const QString& name : QDir(oldTemplate).entryList(QDir::Files))
            QFile::copy(QDir(oldTemplate).filePath(name), QDir(data).filePath(name));
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {"--restore-child", archive, data, work.filePath(QStringLiteral("Run%1").arg(run))});
        if (!child.waitForStarted())
            return QStringLiteral("not started");
        // A negative time means the child runs to the end without a kill.
        if (killAfterMs >= 0) {
            QThread::msleep(ulong(killAfterMs));
            child.kill();
        }
        child.waitForFinished(60000);
        return customersOf(data);
    };

    QElapsedTimer whole;
    whole.start();
    // Run 0 is not killed: it must give the new data, and its duration bounds the random kill
    // times of runs 1 to 12.
    QCOMPARE(runOnce(0, -1), newRows);
    const int fullMs = int(whole.elapsed());
    QSet<QString> seen;
    for (int run = 1; run <= 12; ++run) {
        const int killAfter = int(QRandomGenerator::global()->bounded(fullMs + 1));
        const QString result = runOnce(run, killAfter);
        // Whenever the kill comes, the folder must read exactly as the old or the new data, never
        // as unreadable or mixed.
        QVERIFY2(result == oldRows || result == newRows,
                 qPrintable(QStringLiteral("killed after %1 ms: %2").arg(killAfter).arg(result)));
        seen << result;
    }
    qInfo() << "full restore" << fullMs << "ms; results seen:" << seen.values();
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // With exactly five arguments starting with --restore-child, the binary acts as the child and
    // returns restoreAsProgram's code; with any other arguments it runs the tests.
    if (argc == 5 && qstrcmp(argv[1], "--restore-child") == 0)
        return restoreAsProgram(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                QString::fromLocal8Bit(argv[4]));
    TestDataRestore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "TestDataRestore.moc"
