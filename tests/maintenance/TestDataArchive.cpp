/*
 * Tests the backup archive: which files of a data folder go into the zip and how each is stored,
 * the archive's name and folder, and what becomes of an older archive with the same name. It also
 * covers when an automatic backup is due, how the day is claimed, and how a regular backup clears
 * the changed-since-backup mark. Each test gets a fresh scratch database from init, and cleanup
 * drops it and resets the test clock. The program and trash folders last the whole run. request()
 * builds the common request, which most tests change in a single field.
 */
#include "common/Clock.h"
#include "data/DataStore.h"
#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "maintenance/ArchiveManifest.h"
#include "maintenance/AutomaticBackup.h"
#include "maintenance/ChangesSinceBackup.h"
#include "maintenance/DataArchive.h"
#include "settings/SetupRow.h"
#include "support/ArchiveTools.h"
#include "support/ScratchDatabase.h"
#include "support/TableText.h"

#include <QtTest>

// The backup archive: what goes in, what stays out, and its name and folder.
class TestDataArchive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void archiveHoldsCommittedDataOfOpenStore();
    void sameMinuteMovesOlderArchiveToTrash();
    void emptyPathUsesBackupBesideProgram();
    void folderThatCannotBeMadeIsReported();
    void safetyCopyTakesHiddenFiles();
    void storedExtensions_data();
    void storedExtensions();
    void dueRule_data();
    void dueRule();
    void claimRecordsTodayOnce();
    void regularBackupsClearTheChangeMark();

private:
    DataArchiveRequest request() const;

    std::unique_ptr<ScratchDatabase> m_data;
    TempHome m_program;
    TempHome m_trashHome;
    QList<ArchiveProgress> m_progress;
};

void TestDataArchive::initTestCase()
{
    // The trash of this test run, not the user's.
    qputenv("XDG_DATA_HOME", m_trashHome.path().toLocal8Bit());
    // HOME is pointed at the same folder, so a trash lookup that goes through the home folder also
    // stays inside the test's folder.
    qputenv("HOME", m_trashHome.path().toLocal8Bit());
}

void TestDataArchive::init()
{
    // A new database for every test, so rows and files written by one test never reach the next.
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    // Progress is collected per test; the checks on the last two reports in
    // archiveHoldsCommittedDataOfOpenStore depend on the list holding only that test's reports.
    m_progress.clear();
}

void TestDataArchive::cleanup()
{
    // The database goes before the clock reset; QtTest runs cleanup after every test, failed ones
    // included.
    m_data.reset();
    // Clears any fixed test time, so a later test sees the real clock.
    Clock::setNowForTesting(std::nullopt);
}

DataArchiveRequest TestDataArchive::request() const
{
    // The common request: the archive goes to a folder under the program folder, and the data
    // comes from the scratch database's folder.
    DataArchiveRequest r;
    r.backupPath = m_program.filePath("보관");
    r.programFolder = m_program.path();
    r.dataFolder = m_data->home().path();
    // A fixed time makes the archive name known in advance; the seconds do not reach the name, so
    // 09:05:31 ends in _0905.
    r.now = QDateTime(QDate(2026, 12, 15), QTime(9, 5, 31));
    return r;
}

void TestDataArchive::archiveHoldsCommittedDataOfOpenStore()
{
    // Committed rows that are still only in the write-ahead log.
    for (int i = 0; i < 50; ++i)
        QVERIFY(
            m_data->exec(QStringLiteral("INSERT INTO \"GoMast\" (\"Gono\", \"Name\") VALUES ('%1', '고객%1')")
                             .arg(i, 5, 10, QLatin1Char('0'))));
    // Guards the premise: the inserted rows must still sit in the -wal file, or the test would not
    // show that committed but uncheckpointed rows reach the archive.
    QVERIFY(QFileInfo(m_data->home().filePath("Hanvara.sqlite3-wal")).size() > 0);
    // A text file that deflates well, an already compressed file with an upper-case extension, a
    // hidden file and a file in a subfolder; only the first two are expected in the archive.
    m_data->home().writeFile("메모.txt", QByteArray(20000, 'a'));
    m_data->home().writeFile("사진.ZIP", "PK not really");
    m_data->home().writeFile(".숨김", "hidden");
    QDir(m_data->home().path()).mkdir("하위");
    m_data->home().writeFile("하위/안쪽.txt", "inner");

    const Result<DataArchiveResult> made
        = DataArchive::MakeDataArchive(request(), [this](const ArchiveProgress& p) { m_progress << p; });
    QVERIFY2(made, qPrintable(made.error()));
    QCOMPARE(made->archivePath, m_program.filePath("보관/261215_0905.zip"));
    // Three counted files against the four entries listed below; the hidden file and the
    // subfolder's file are in neither.
    QCOMPARE(made->fileCount, 3);
    QVERIFY(ArchiveTools::unzipAccepts(made->archivePath));
    const QMap<QString, QString> methods = ArchiveTools::entryMethods(made->archivePath);
    // The data files, and the manifest of the database packed.
    QCOMPARE(methods.keys(), (QStringList{"Hanvara.manifest", "Hanvara.sqlite3", "메모.txt", "사진.ZIP"}));
    // Text is deflated, while a file whose extension marks it as compressed is stored as it is.
    QVERIFY(methods.value("메모.txt").startsWith("Defl"));
    QCOMPARE(methods.value("사진.ZIP"), QStringLiteral("Stored"));

    TempHome extracted;
    // The manifest inside must agree with the packed database both by its file and by its row
    // counts.
    QVERIFY(ArchiveTools::unzipInto(made->archivePath, extracted.path()));
    const std::optional<ArchiveManifest> manifest
        = ArchiveManifest::parse(extracted.readFile(QLatin1String(ArchiveManifest::fileName)));
    QVERIFY(manifest);
    QCOMPARE(manifest->rowCounts.value("GoMast"), 50);
    QVERIFY(manifest->matchesFile(extracted.filePath("Hanvara.sqlite3")));
    QVERIFY(manifest->matchesRows(extracted.filePath("Hanvara.sqlite3")));
    DataStore copy(QStringLiteral("copy"));
    QVERIFY(copy.openSqlite(extracted.path()));
    // The extracted copy matches the open database table for table, so nothing committed was lost
    // between the log and the archive.
    QCOMPARE(databaseAsText(copy.database()), databaseAsText(m_data->db()));
    QCOMPARE(rowsAsText(copy.database(), "SELECT count(*) FROM \"GoMast\""), QStringList{"50"});

    // Each file is announced, the whole job ends at 100 %, saving comes before the end.
    QStringList started;
    for (const ArchiveProgress& p : m_progress) {
        if (p.stage == ArchiveProgress::Stage::FileStarted)
            started << p.fileName;
    }
    // Every entry, the manifest included, is announced once, in the same order as the map's sorted
    // keys.
    QCOMPARE(started, methods.keys());
    QCOMPARE(m_progress.last().stage, ArchiveProgress::Stage::Finished);
    // The second-last report is Saving at 100 % and the last is Finished.
    QCOMPARE(m_progress.at(m_progress.size() - 2).stage, ArchiveProgress::Stage::Saving);
    QCOMPARE(m_progress.at(m_progress.size() - 2).totalPercent, 100);
}

// Two backups in the same minute get the same name: the second replaces the first, and the first
// goes to the trash under the test's data folder.
void TestDataArchive::sameMinuteMovesOlderArchiveToTrash()
{
    m_data->home().writeFile("처음.txt", "first");
    const Result<DataArchiveResult> first = DataArchive::MakeDataArchive(request());
    QVERIFY2(first, qPrintable(first.error()));
    m_data->home().writeFile("두번째.txt", "second");
    const Result<DataArchiveResult> second = DataArchive::MakeDataArchive(request());
    QVERIFY2(second, qPrintable(second.error()));
    QCOMPARE(second->archivePath, first->archivePath);
    QVERIFY(ArchiveTools::entryMethods(second->archivePath).contains("두번째.txt"));
    // The trashed copy keeps the first archive's contents, without the file added later.
    const QString trashed = m_trashHome.filePath("Trash/files/261215_0905.zip");
    QVERIFY(QFileInfo::exists(trashed));
    QVERIFY(!ArchiveTools::entryMethods(trashed).contains("두번째.txt"));
    // Nothing of the work is left beside the archives.
    QCOMPARE(
        QDir(m_program.filePath("보관")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"261215_0905.zip"});
}

void TestDataArchive::emptyPathUsesBackupBesideProgram()
{
    DataArchiveRequest r = request();
    // A path of spaces only counts as empty and falls back to a Backup folder inside the program
    // folder.
    r.backupPath = QStringLiteral("  ");
    const Result<DataArchiveResult> made = DataArchive::MakeDataArchive(r);
    QVERIFY2(made, qPrintable(made.error()));
    QCOMPARE(made->archivePath, m_program.filePath("Backup/261215_0905.zip"));
    QVERIFY(ArchiveTools::unzipAccepts(made->archivePath));
}

void TestDataArchive::folderThatCannotBeMadeIsReported()
{
    // A plain file stands where the backup folder must be made, so creating the folder fails and
    // the error starts with the folder message.
    m_program.writeFile("파일", "a file where the folder should be");
    DataArchiveRequest r = request();
    r.backupPath = m_program.filePath("파일/안");
    const Result<DataArchiveResult> made = DataArchive::MakeDataArchive(r);
    QVERIFY(!made);
    QVERIFY(made.error().startsWith(QStringLiteral("백업 폴더를 만들 수 없습니다.")));

    r = request();
    r.backupPath = m_program.filePath("다른 보관");
    // A missing data folder also fails, and the freshly named backup folder holds nothing
    // afterwards.
    r.dataFolder = m_program.filePath("없는 폴더");
    QVERIFY(!DataArchive::MakeDataArchive(r));
    QVERIFY(QDir(r.backupPath).isEmpty());
}

void TestDataArchive::safetyCopyTakesHiddenFiles()
{
    m_data->home().writeFile(".숨김", "hidden");
    DataArchiveRequest r = request();
    // The prefix and includeHidden that a safety copy uses: the prefix goes before the time name
    // and hidden files are taken.
    r.prefix = QStringLiteral("Auto_");
    r.includeHidden = true;
    const Result<DataArchiveResult> made = DataArchive::MakeDataArchive(r);
    QVERIFY2(made, qPrintable(made.error()));
    QCOMPARE(QFileInfo(made->archivePath).fileName(), QStringLiteral("Auto_261215_0905.zip"));
    QVERIFY(ArchiveTools::entryMethods(made->archivePath).contains(".숨김"));
}

void TestDataArchive::storedExtensions_data()
{
    // Only the last suffix counts, whatever its case: data.tar.gz is stored for .gz, while a.zipx
    // and a name without a suffix are deflated.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("stored");
    QTest::newRow("zip") << "a.zip" << true;
    QTest::newRow("PK_") << "setup.PK_" << true;
    QTest::newRow("last suffix") << "data.tar.gz" << true;
    QTest::newRow("Z") << "old.Z" << true;
    QTest::newRow("table") << "GoMast.DB" << false;
    QTest::newRow("zipx") << "a.zipx" << false;
    QTest::newRow("none") << "README" << false;
}

void TestDataArchive::storedExtensions()
{
    QFETCH(QString, name);
    QFETCH(bool, stored);
    QCOMPARE(DataArchive::storedWithoutCompression(name), stored);
}

void TestDataArchive::dueRule_data()
{
    // Eight days since the last backup at interval 7 is due and six is not; a last day seven days
    // ahead is also due; interval 0 is due even without a date; an empty date with a real interval
    // is not due, while an unparsable date is.
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("due");
    QTest::newRow("eight days ago, every 7") << "2026-12-07" << 7 << true;
    QTest::newRow("six days ago, every 7") << "2026-12-09" << 7 << false;
    QTest::newRow("seven days ahead, every 7") << "2026-12-22" << 7 << true;
    QTest::newRow("today, every 0") << "2026-12-15" << 0 << true;
    QTest::newRow("empty, every 7") << "" << 7 << false;
    QTest::newRow("empty, every 0") << "" << 0 << true;
    QTest::newRow("unreadable") << "12/07/2026" << 7 << true;
}

void TestDataArchive::dueRule()
{
    QFETCH(QString, last);
    QFETCH(int, interval);
    QFETCH(bool, due);
    QCOMPARE(AutomaticBackup::isDue(last, interval, QDate(2026, 12, 15)), due);
}

void TestDataArchive::claimRecordsTodayOnce()
{
    Result<SetupRow> row = SetupRow::load(m_data->db());
    QVERIFY(row);
    SetupRow changed = *row;
    // Interval 7 with the last backup eight days back, so the first claim is due.
    changed.BackupChk = 7;
    changed.BackupDate = QStringLiteral("2026-12-07");
    QVERIFY(SetupRow::save(m_data->db(), changed));

    // Claiming writes today into BackupDate, so a second claim on the same day finds it not due
    // and returns false.
    const Result<bool> first = AutomaticBackup::claimIfDue(m_data->db(), QDate(2026, 12, 15));
    QVERIFY(first && *first);
    QCOMPARE(SetupRow::load(m_data->db())->BackupDate, QStringLiteral("2026-12-15"));
    const Result<bool> again = AutomaticBackup::claimIfDue(m_data->db(), QDate(2026, 12, 15));
    QVERIFY(again && !*again);
}

// Whether the store changed since the last backup: every announced write
// marks it, a regular backup clears it, the restore's safety copy does not,
// and a backup that failed leaves it marked.
void TestDataArchive::regularBackupsClearTheChangeMark()
{
    const QString program = m_program.path();
    QObject watching;
    // Watches announced writes for this program folder for as long as the local object lives.
    ChangesSinceBackup::watch(&watching, program);
    QVERIFY(RowStore(m_data->db()).insert(TableCatalogue::get("GoMast"), {{"Gono", "00001"}}).ok());
    QVERIFY(ChangesSinceBackup::pending(program));

    // safetyCopy turns the request into the restore's safety copy, which leaves the mark set.
    QVERIFY(DataArchive::MakeDataArchive(DataArchive::safetyCopy(request())));
    QVERIFY(ChangesSinceBackup::pending(program));
    QVERIFY(DataArchive::MakeDataArchive(request()));
    QVERIFY(!ChangesSinceBackup::pending(program));

    DataArchiveRequest broken = request();
    // A missing data folder makes the backup fail, and the mark set before it must survive.
    broken.dataFolder = m_program.filePath("없는 폴더");
    QVERIFY(!DataArchive::MakeDataArchive(broken));
    QVERIFY(ChangesSinceBackup::pending(program));
}

QTEST_GUILESS_MAIN(TestDataArchive)
#include "TestDataArchive.moc"
