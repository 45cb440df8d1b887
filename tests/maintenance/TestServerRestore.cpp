/*
 * Tests backup and restore of a store on a PostgreSQL test server. The archive holds a pg_dump
 * file where a data folder's archive holds the database file; the restore stages it with prepare
 * and puts it back with moveIntoPlace, and the data folder's other files travel the same way. init
 * builds a scratch store on the server with 30 customers, 30 payments and a memo file, and
 * backup() turns the store's setup into a request aimed at a Backup folder. Further tests cover a
 * password typed at start-up, archives that cannot be used, and importing an older installation
 * into an empty server database.
 */
#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "maintenance/DataArchive.h"
#include "maintenance/DataRestore.h"
#include "maintenance/ServerDump.h"
#include "support/ArchiveTools.h"
#include "support/LegacyDataFolder.h"
#include "support/PostgresTestServer.h"
#include "support/ScratchDatabase.h"
#include "support/TableText.h"

#include <QtTest>

// Backup and restore of a store on PostgreSQL with pg_dump and pg_restore,
// through the same archive and the same steps as the data folder's file;
// an older installation's tables imported into an empty server's store.
class TestServerRestore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void backupThenRestoreGivesBackTheRows();
    void passwordTypedAtStartReachesTheTools();
    void unusableArchiveLeavesTheDatabase_data();
    void unusableArchiveLeavesTheDatabase();
    void olderInstallationGoesIntoEmptyServer();

private:
    QStringList contents() const;
    Result<DataArchiveResult> backup(const QSqlDatabase& db) const;

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TempHome> m_program;
};

namespace {

const QDateTime backupTime(QDate(2026, 12, 15), QTime(18, 30));

} // namespace

void TestServerRestore::initTestCase()
{
    // The whole run fails when no test server is configured.
    QVERIFY2(PostgresTestServer::server().has_value(), "HANVARA_TEST_PG names no running test server");
    // No password file of the machine's user may answer for the test user.
    qputenv("PGPASSFILE", "/nonexistent/pgpass");
}

void TestServerRestore::init()
{
    // The variable is cleared right after construction, so only the making of the scratch store
    // sees it.
    qputenv("HANVARA_TEST_ENGINE", "postgres");
    m_data = std::make_unique<ScratchDatabase>();
    qunsetenv("HANVARA_TEST_ENGINE");
    QVERIFY(m_data->isOpen());
    m_program = std::make_unique<TempHome>();
    RowStore store(m_data->db());
    // Thirty customers with fractional amounts and one Inout row each; contents() compares them
    // before and after.
    for (int i = 1; i <= 30; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        QVERIFY(store.insert(
            TableCatalogue::get("GoMast"),
            {{"Gono", number}, {"Name", QStringLiteral("박손님%1").arg(i)}, {"Amount", 1000.5 * i}}));
        QVERIFY(store.insert(TableCatalogue::get("Inout"), {{"Gono", number}, {"Pay", 20000}}));
    }
    QVERIFY(m_data->home().writeFile("메모.txt", "memo"));
}

void TestServerRestore::cleanup()
{
    m_data.reset();
    m_program.reset();
}

// Every row of three tables ordered by the first column, so two calls compare equal only when the
// data matches.
QStringList TestServerRestore::contents() const
{
    QStringList rows;
    for (const char* table : {"GoMast", "Inout", "Setup"})
        rows << rowsAsText(m_data->db(),
                           QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(QLatin1String(table)));
    return rows;
}

Result<DataArchiveResult> TestServerRestore::backup(const QSqlDatabase& db) const
{
    Result<DataArchiveRequest> request
        = DataArchive::requestFromSetup(db, m_program->path(), m_data->home().path(), backupTime);
    if (!request)
        return Result<DataArchiveResult>::failure(request.error());
    DataArchiveRequest r = *request;
    // A request without a server fails here with its own message, before any archive is made.
    if (!r.server)
        return Result<DataArchiveResult>::failure(QStringLiteral("no server in the request"));
    // The folder from the setup is replaced by a Backup folder inside the temporary program
    // folder.
    r.backupPath = m_program->filePath("Backup");
    return DataArchive::MakeDataArchive(r);
}

void TestServerRestore::backupThenRestoreGivesBackTheRows()
{
    const QStringList before = contents();
    const Result<DataArchiveResult> made = backup(m_data->db());
    QVERIFY2(made, qPrintable(made.error()));
    // The fixed backup time 18:30 gives the name ending in _1830.
    QCOMPARE(made->archivePath, m_program->filePath("Backup/261215_1830.zip"));
    QCOMPARE(made->fileCount, 2);
    // The archive holds only the dump and the memo.
    QCOMPARE(ArchiveTools::entryMethods(made->archivePath).keys(),
             (QStringList{QStringLiteral("Hanvara.pgdump"), QStringLiteral("메모.txt")}));

    // What happens after the backup is undone by the restore.
    QVERIFY(m_data->exec(QStringLiteral("DELETE FROM \"GoMast\" WHERE \"Gono\" = '00003'")));
    QVERIFY(m_data->exec(QStringLiteral("UPDATE \"GoMast\" SET \"Amount\" = 0")));
    QVERIFY(m_data->home().writeFile("메모.txt", "changed"));
    QVERIFY(contents() != before);

    const DataRestore restore(made->archivePath, m_data->home().path(), m_program->path(),
                              ServerDump::serverOf(m_data->db()));
    QVERIFY(restore.checkArchive());
    // prepare stages the archive, and for this archive the count is 2, the dump and the memo.
    const Result<int> staged = restore.prepare({}, {});
    QVERIFY2(staged, qPrintable(staged.error()));
    QCOMPARE(*staged, 2);
    const Status moved = restore.moveIntoPlace();
    QVERIFY2(moved, qPrintable(moved.error()));
    QCOMPARE(contents(), before);
    QCOMPARE(m_data->home().readFile("메모.txt"), QByteArray("memo"));
    QVERIFY(!QFileInfo::exists(DataRestore::stagingFolder(m_data->home().path())));
    // The restored counter goes on after the restored rows.
    const Result<qint64> next
        = RowStore(m_data->db()).insert(TableCatalogue::get("GoMast"), {{"Gono", "00031"}});
    QVERIFY2(next, qPrintable(next.error()));
    QCOMPARE(*next, qint64(31));
}

void TestServerRestore::passwordTypedAtStartReachesTheTools()
{
    // The password held in memory (typed at start-up) and no password file:
    // pg_dump still gets in, and the password shows on no command line.
    std::optional<PostgresTarget> tcp = PostgresTestServer::serverByTcp(m_data->db().databaseName());
    QVERIFY(tcp);
    tcp->password = PostgresTestServer::password();
    DataStore counter(QStringLiteral("typed"));
    QVERIFY(counter.openPostgres(*tcp));
    const Result<DataArchiveResult> made = backup(counter.database());
    QVERIFY2(made, qPrintable(made.error()));

    tcp->password = QStringLiteral("wrong");
    // One minute later, so this request's archive name differs from the first backup's, and the
    // missing file shows that nothing was written.
    DataArchiveRequest refused = *DataArchive::requestFromSetup(
        counter.database(), m_program->path(), m_data->home().path(), backupTime.addSecs(60));
    refused.server = tcp;
    // The wrong password makes the dump fail with the database-backup message.
    const Result<DataArchiveResult> failed = DataArchive::MakeDataArchive(refused);
    QVERIFY(!failed);
    QVERIFY2(failed.error().startsWith(QStringLiteral("데이터베이스를 백업할 수 없습니다.")),
             qPrintable(failed.error()));
    QVERIFY(!QFileInfo::exists(DataArchive::archivePath(refused)));
}

void TestServerRestore::unusableArchiveLeavesTheDatabase_data()
{
    // A data folder's database file instead of a dump, and a dump cut short: prepare refuses each
    // with its own message.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("a data folder's file") << "Hanvara.sqlite3" << QByteArray("SQLite format 3")
                                          << "압축 파일에 PostgreSQL 데이터베이스의 백업이 없습니다.";
    QTest::newRow("a damaged dump") << "Hanvara.pgdump" << QByteArray("PGDMP but cut off")
                                    << "데이터베이스 백업 파일이 손상되었습니다.";
}

void TestServerRestore::unusableArchiveLeavesTheDatabase()
{
    QFETCH(QString, entry);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QStringList before = contents();
    const QString archive = m_program->filePath("other.zip");
    QVERIFY(ArchiveTools::writeArchive(archive, {{entry, content}, {QStringLiteral("메모.txt"), "other"}}));

    const DataRestore restore(archive, m_data->home().path(), m_program->path(),
                              ServerDump::serverOf(m_data->db()));
    const Result<int> staged = restore.prepare({}, {});
    QVERIFY(!staged);
    QVERIFY2(staged.error().startsWith(message), qPrintable(staged.error()));
    // The refusal leaves both the database and the memo as they were.
    QCOMPARE(contents(), before);
    QCOMPARE(m_data->home().readFile("메모.txt"), QByteArray("memo"));
}

void TestServerRestore::olderInstallationGoesIntoEmptyServer()
{
    TempHome old;
    QVERIFY(LegacyDataFolder::writeVersion3(old.path()));
    // The same tables imported into a data folder's file, as ever, and into
    // an empty database of the server.
    TempHome local;
    // An empty archive path: stageFolder takes the old folder directly instead of an archive.
    const DataRestore intoFile(QString(), local.path() + QStringLiteral("Data"), local.path());
    QVERIFY(intoFile.stageFolder(old.path()));
    QVERIFY(intoFile.checkStaged());
    QVERIFY(intoFile.moveIntoPlace());

    // A new database on the server, dropped at the end of the test.
    const QString name = PostgresTestServer::createDatabase();
    const std::optional<PostgresTarget> server = PostgresTestServer::server(name);
    QVERIFY(server);
    const DataRestore intoServer(QString(), m_program->path() + QStringLiteral("Data"), m_program->path(),
                                 server);
    QVERIFY(intoServer.stageFolder(old.path()));
    const Status checked = intoServer.checkStaged();
    QVERIFY2(checked, qPrintable(checked.error()));
    const Status moved = intoServer.moveIntoPlace();
    QVERIFY2(moved, qPrintable(moved.error()));
    {
        DataStore file(QStringLiteral("file"));
        QVERIFY(file.openSqlite(local.path() + QStringLiteral("Data")));
        DataStore shared(QStringLiteral("shared"));
        QVERIFY(shared.openPostgres(*server));
        // The four tables read alike from the file and from the server, and GoMast must not be
        // empty, so the match is not between two empty tables.
        for (const char* table : {"GoMast", "Inout", "Setup", "Damdang"})
            QCOMPARE(catalogueRowsAsText(shared.database(), TableCatalogue::get(table)),
                     catalogueRowsAsText(file.database(), TableCatalogue::get(table)));
        QVERIFY(!catalogueRowsAsText(shared.database(), TableCatalogue::get("GoMast")).isEmpty());
    }
    // A second import finds the store in use and leaves it.
    QVERIFY(intoServer.stageFolder(old.path()));
    QVERIFY(intoServer.checkStaged());
    const Status again = intoServer.moveIntoPlace();
    QVERIFY(!again);
    QVERIFY2(again.error().contains(QStringLiteral("비어 있지 않습니다")), qPrintable(again.error()));
    // The refused staging is discarded before the database is dropped.
    intoServer.discardStaging();
    PostgresTestServer::dropDatabase(name);
}

QTEST_GUILESS_MAIN(TestServerRestore)
#include "TestServerRestore.moc"
