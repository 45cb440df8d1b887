/*
 * Tests what exists only on a PostgreSQL store: opening it, the Korean messages for refused
 * connections, the insert counter after copied rows, and staying writable after a failed insert.
 * It also covers startup through a saved server alias, and table-change notices passing between
 * two connections. Cases that need a scratch database set HANVARA_TEST_ENGINE to postgres only
 * around the ScratchDatabase constructor. They unset it at once so that it does not carry into
 * later cases.
 */
#include "app/StartupSequence.h"
#include "app/StoreConnection.h"
#include "data/DataStore.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "support/PostgresTestServer.h"
#include "support/ScratchDatabase.h"
#include "support/TempHome.h"

#include <QSqlQuery>
#include <QTcpServer>
#include <QtTest>

// What exists only on a shared PostgreSQL store: opening it, and saying in
// Korean why it could not be opened.
class TestPostgresStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensTheServer();
    void refusalSaysWhy_data();
    void refusalSaysWhy();
    void counterFollowsCopiedRows();
    void serverFailuresAreNotDamage();
    void startupOpensTheServerTheAliasNames();
    void anotherCountersWriteReachesTheLists();
};

namespace {

// A port of 127.0.0.1 where nothing listens.
int closedPort()
{
    // Binds any free loopback port and returns its number. The probe closes when it goes out of
    // scope, so nothing listens there afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

void TestPostgresStore::initTestCase()
{
    QVERIFY2(PostgresTestServer::server().has_value(), "HANVARA_TEST_PG names no running test server");
    // No password file of the machine's user may answer for the test user.
    qputenv("PGPASSFILE", "/nonexistent/pgpass");
}

// Two inserts on a fresh store must get consecutive counters, the second one higher than the first
// by one.
void TestPostgresStore::opensTheServer()
{
    qputenv("HANVARA_TEST_ENGINE", "postgres");
    ScratchDatabase data;
    qunsetenv("HANVARA_TEST_ENGINE");
    QVERIFY(data.isOpen());
    QVERIFY(SqlDialect(data.db()).isPostgres());
    RowStore store(data.db());
    const Result<qint64> first = store.insert(TableCatalogue::get("GoMast"), {{"Gono", "00001"}});
    const Result<qint64> second = store.insert(TableCatalogue::get("GoMast"), {{"Gono", "00002"}});
    QVERIFY(first && second);
    QCOMPARE(*second, *first + 1);
}

// Each way of being refused is paired with a fragment that the store's Korean message must
// contain.
void TestPostgresStore::refusalSaysWhy_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("nothing listens") << "closed port"
                                     << "에 연결할 수 없습니다";
    QTest::newRow("no password given") << "tcp, none"
                                       << "의 암호가 필요합니다";
    QTest::newRow("wrong password") << "tcp, wrong"
                                    << "접속을 거부했습니다";
    QTest::newRow("no such database") << "missing database"
                                      << "\"없는자료\"이(가) 서버에 없거나";
}

void TestPostgresStore::refusalSaysWhy()
{
    QFETCH(QString, how);
    QFETCH(QString, sentence);
    // Starts from the configured server and changes one thing per case: a closed loopback port,
    // the TCP target with no password or a wrong one, or a database that does not exist.
    PostgresTarget target = *PostgresTestServer::server();
    if (how == QLatin1String("closed port")) {
        target.host = QStringLiteral("127.0.0.1");
        target.port = closedPort();
    } else if (how.startsWith(QLatin1String("tcp"))) {
        target = *PostgresTestServer::serverByTcp();
        if (how.endsWith(QLatin1String("wrong")))
            target.password = QStringLiteral("틀린암호");
    } else {
        target.database = QStringLiteral("없는자료");
    }
    DataStore store(QStringLiteral("refused"));
    const Status opened = store.openPostgres(target);
    QVERIFY(!opened);
    QVERIFY2(opened.error().contains(sentence), qPrintable(opened.error()));
    // A failed open must leave the store closed, and the same store must still accept a later
    // open.
    QVERIFY(!store.isOpen());

    // The right password on the same way in works.
    if (how == QLatin1String("tcp, wrong")) {
        target.password = PostgresTestServer::password();
        QVERIFY(store.openPostgres(target));
    }
}

void TestPostgresStore::counterFollowsCopiedRows()
{
    qputenv("HANVARA_TEST_ENGINE", "postgres");
    ScratchDatabase data;
    qunsetenv("HANVARA_TEST_ENGINE");
    const TableDef& visits = TableCatalogue::get("Inout");
    RowStore store(data.db());
    // A copied row keeps its counter; the next new row goes past it.
    QVERIFY(store.insert(visits, {{"No", 41}, {"Gono", "00001"}}));
    QSqlQuery catchUp(data.db());
    // The catch-up statement from SqlDialect moves the counter past the copied No 41, so the next
    // insert must get 42.
    QVERIFY(catchUp.exec(SqlDialect(data.db()).counterCatchUpStatement(visits)));
    const Result<qint64> next = store.insert(visits, {{"Gono", "00002"}});
    QVERIFY(next);
    QCOMPARE(*next, qint64(42));
}

void TestPostgresStore::serverFailuresAreNotDamage()
{
    qputenv("HANVARA_TEST_ENGINE", "postgres");
    ScratchDatabase data;
    qunsetenv("HANVARA_TEST_ENGINE");
    RowStore store(data.db());
    // A unique key twice: the store refuses the row and stays writable.
    const TableDef& customers = TableCatalogue::get("GoMast");
    QVERIFY(store.insert(customers, {{"Gono", "00007"}}));
    // The duplicate Gono 00007 must be refused.
    QVERIFY(!store.insert(customers, {{"Gono", "00007"}}));
    QVERIFY(store.insert(customers, {{"Gono", "00008"}}));
}

// Saves a server alias in a temporary home and lets PrepareDataStore open the store from it. The
// store must then be PostgreSQL, show the new database's empty GoMast, and leave no local store
// file.
void TestPostgresStore::startupOpensTheServerTheAliasNames()
{
    const QString database = PostgresTestServer::createDatabase();
    QVERIFY(!database.isEmpty());
    TempHome home;
    PostgresTarget target = *PostgresTestServer::server(database);
    // The target must be reachable before it is saved.
    QVERIFY(StoreConnection::test(target));
    // A marker password that must not appear in the written aliases.ini.
    target.password = QStringLiteral("never-kept");
    QVERIFY(StoreAlias::writeServer(home.path(), target));
    QVERIFY(!home.readFile(QStringLiteral("aliases.ini")).contains("never-kept"));
    {
        // The DataStore lives only inside this block, so it is gone before the alias is cleared
        // and the database is dropped.
        DataStore store(QStringLiteral("startup"));
        const Result<PreparedData> prepared = PrepareDataStore(home.path(), store);
        QVERIFY2(prepared, qPrintable(prepared.error()));
        QVERIFY(prepared->alias.server.has_value());
        QVERIFY(SqlDialect(store.database()).isPostgres());
        QSqlQuery count(store.database());
        QVERIFY(count.exec(QStringLiteral("SELECT COUNT(*) FROM \"GoMast\"")) && count.next());
        QCOMPARE(count.value(0).toInt(), 0);
        // No store file is made in the local folder.
        QVERIFY(!DataStore::holdsData(prepared->alias.path));
    }
    // Back to this computer's file.
    QVERIFY(StoreAlias::writeServer(home.path(), std::nullopt));
    // Writing nullopt must clear the server entry, so that readServer finds nothing afterwards.
    QVERIFY(!StoreAlias::readServer(home.path()));
    PostgresTestServer::dropDatabase(database);
}

// Two connections to one database, each with its own TDm. An insert through A must reach B's
// tablesChanged naming GoMast, and B's GoMast model must then show the row.
void TestPostgresStore::anotherCountersWriteReachesTheLists()
{
    qputenv("HANVARA_TEST_ENGINE", "postgres");
    ScratchDatabase counterA(QStringLiteral("counterA"));
    qunsetenv("HANVARA_TEST_ENGINE");
    DataStore connectionB(QStringLiteral("counterB"));
    QVERIFY(counterA.openAnother(connectionB));
    TDm dmA(counterA.db());
    TDm dmB(connectionB.database());
    QVERIFY(dmA.open() && dmB.open());
    QSignalSpy seenByA(&dmA, &TDm::tablesChanged);
    QSignalSpy seenByB(&dmB, &TDm::tablesChanged);

    RowStore store(counterA.db());
    QVERIFY(store.insert(TableCatalogue::get("GoMast"), {{"Gono", "00001"}, {"Name", "윤아름"}}));
    // Waits up to one second for the notice to travel through the server to B.
    QTRY_COMPARE_WITH_TIMEOUT(seenByB.size(), 1, 1000);
    QCOMPARE(seenByB.first().first().toStringList(), QStringList{QStringLiteral("GoMast")});
    QCOMPARE(dmB.DbGomast()->rowCount(), 1);
    // The writer announced its own write once; its own notice is not a second one.
    QTest::qWait(200);
    // A heard its own write once and B once, so neither count may have grown during the wait.
    QCOMPARE(seenByA.size(), 1);
    QCOMPARE(seenByB.size(), 1);
}

QTEST_GUILESS_MAIN(TestPostgresStore)
#include "TestPostgresStore.moc"
