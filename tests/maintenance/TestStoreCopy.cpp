#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/TableCatalogue.h"
#include "maintenance/StoreCopy.h"
#include "support/PostgresTestServer.h"
#include "support/ScratchDatabase.h"
#include "support/TableText.h"
#include "support/TempHome.h"

#include <QSqlQuery>
#include <QtTest>

// "자료 이전" between the two engines: every row arrives as it was, or the
// target is left as it was.
class TestStoreCopy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTripGivesBackEveryRow();
    void nonEmptyTargetRefused_data();
    void nonEmptyTargetRefused();
    void cutOffLeavesTargetAsItWas_data();
    void cutOffLeavesTargetAsItWas();
    void addressNamesServerOrFolder_data();
    void addressNamesServerOrFolder();
};

namespace {

// A database of the test server for one test, dropped at the end.
class ServerDatabase
{
public:
    ServerDatabase()
        : m_name(PostgresTestServer::createDatabase())
    {
    }
    ~ServerDatabase() { PostgresTestServer::dropDatabase(m_name); }
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    StoreCopyTarget target() const { return {PostgresTestServer::server(m_name), {}}; }
    QStringList tables() const
    {
        DataStore store(QStringLiteral("look-") + m_name);
        if (!store.openPostgres(*PostgresTestServer::server(m_name)))
            return {QStringLiteral("(not opened)")};
        return store.database().tables(QSql::Tables);
    }

private:
    QString m_name;
};

// The two kinds of target: a database of the server, a data folder.
void bothTargets()
{
    QTest::addColumn<bool>("toServer");
    QTest::newRow("into PostgreSQL") << true;
    QTest::newRow("into a SQLite folder") << false;
}

void compareEveryTable(const QSqlDatabase& expected, const QSqlDatabase& actual)
{
    for (const TableDef& table : TableCatalogue::tables())
        QCOMPARE(catalogueRowsAsText(actual, table), catalogueRowsAsText(expected, table));
}

// Rows that show what a copy can get wrong: Korean text, a memo, amounts
// with fractions, NULLs, and counters with a gap (a customer removed).
void fill(const QSqlDatabase& db)
{
    RowStore store(db);
    const TableDef& customers = TableCatalogue::get("GoMast");
    const TableDef& visits = TableCatalogue::get("Inout");
    for (int i = 1; i <= 450; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        QVERIFY(
            store.insert(customers,
                         {{"Gono", number},
                          {"Name", QStringLiteral("김미용%1").arg(i)},
                          {"Amount", 12345.5 * i},
                          {"Point", i % 7 == 0 ? QVariant() : QVariant(0.1 * i)},
                          {"Incount", i % 5},
                          {"Memo", QStringLiteral("첫 방문 때 염색.\n두 번째 줄 '따옴표' \"큰따옴표\"")}}));
        QVERIFY(store.insert(visits,
                             {{"Gono", number},
                              {"Name", QStringLiteral("김미용%1").arg(i)},
                              {"GDate", "2026-01-05"},
                              {"Pay", 30000.25},
                              {"HairStyle", QStringLiteral("커트")}}));
    }
    QSqlQuery remove(db);
    QVERIFY(remove.exec(QStringLiteral("DELETE FROM \"GoMast\" WHERE \"Gono\" IN ('00450', '00200')")));
}

} // namespace

void TestStoreCopy::initTestCase()
{
    QVERIFY2(PostgresTestServer::server().has_value(), "HANVARA_TEST_PG names no running test server");
}

void TestStoreCopy::roundTripGivesBackEveryRow()
{
    ScratchDatabase original;
    QVERIFY(original.isOpen());
    fill(original.db());

    ServerDatabase server;
    QList<StoreCopyProgress> reports;
    const Result<StoreCopyResult> there = StoreCopy::copyTo(
        original.db(), server.target(), [&reports](const StoreCopyProgress& p) { reports << p; });
    QVERIFY2(there, qPrintable(there.error()));
    QCOMPARE(there->tableCount, TableCatalogue::tables().size());
    QVERIFY(!reports.isEmpty());
    QCOMPARE(reports.last().rowsDone, there->rowCount);
    QCOMPARE(reports.last().rowCount, there->rowCount);

    DataStore shared(QStringLiteral("shared"));
    QVERIFY(shared.openPostgres(*server.target().server));
    compareEveryTable(original.db(), shared.database());
    // The counters go on after the largest copied one, not from 1.
    const Result<qint64> next
        = RowStore(shared.database()).insert(TableCatalogue::get("GoMast"), {{"Gono", "99999"}});
    QVERIFY2(next, qPrintable(next.error()));
    QCOMPARE(*next, qint64(450));
    QSqlQuery undo(shared.database());
    QVERIFY(undo.exec(QStringLiteral("DELETE FROM \"GoMast\" WHERE \"Gono\" = '99999'")));

    TempHome back;
    const QString folder = back.path() + QStringLiteral("Data/");
    const Result<StoreCopyResult> home = StoreCopy::copyTo(shared.database(), {std::nullopt, folder});
    QVERIFY2(home, qPrintable(home.error()));
    QCOMPARE(home->rowCount, there->rowCount);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{DataStore::sqliteFileName});
    DataStore local(QStringLiteral("local"));
    QVERIFY(local.openSqlite(folder));
    compareEveryTable(original.db(), local.database());
}

void TestStoreCopy::nonEmptyTargetRefused_data()
{
    bothTargets();
}

void TestStoreCopy::nonEmptyTargetRefused()
{
    QFETCH(bool, toServer);
    ScratchDatabase original;
    QVERIFY(original.isOpen());
    ServerDatabase server;
    TempHome home;
    const StoreCopyTarget target = toServer ? server.target() : StoreCopyTarget{std::nullopt, home.path()};
    {
        DataStore occupied(QStringLiteral("occupied"));
        QVERIFY(toServer ? occupied.openPostgres(*target.server) : occupied.openSqlite(home.path()));
        QSqlQuery query(occupied.database());
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE kept (a INTEGER)")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO kept VALUES (7)")));
    }
    const QByteArray before = toServer ? QByteArray() : home.readFile(DataStore::sqliteFileName);

    const Result<StoreCopyResult> copied = StoreCopy::copyTo(original.db(), target);
    QVERIFY(!copied);
    QVERIFY2(copied.error().contains(QStringLiteral("비어 있지 않습니다"))
                 || copied.error().contains(QStringLiteral("자료가 이미 있습니다")),
             qPrintable(copied.error()));
    if (toServer)
        QCOMPARE(server.tables(), QStringList{QStringLiteral("kept")});
    else
        QCOMPARE(home.readFile(DataStore::sqliteFileName), before);
}

void TestStoreCopy::cutOffLeavesTargetAsItWas_data()
{
    bothTargets();
}

void TestStoreCopy::cutOffLeavesTargetAsItWas()
{
    QFETCH(bool, toServer);
    ScratchDatabase original;
    QVERIFY(original.isOpen());
    fill(original.db());
    ServerDatabase server;
    TempHome home;
    const StoreCopyTarget target = toServer ? server.target() : StoreCopyTarget{std::nullopt, home.path()};

    // Stopped in the middle of the customers, after some tables went in.
    bool customersBegun = false;
    const Result<StoreCopyResult> copied = StoreCopy::copyTo(
        original.db(), target,
        [&customersBegun](const StoreCopyProgress& p) {
            customersBegun |= p.table == QStringLiteral("고객");
        },
        [&customersBegun] { return customersBegun; });
    QVERIFY(!copied);
    QCOMPARE(copied.error(), ArchiveProgress::stoppedMessage());
    if (toServer)
        QCOMPARE(server.tables(), QStringList());
    else
        QCOMPARE(home.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestStoreCopy::addressNamesServerOrFolder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("described"); // empty: refused
    QTest::newRow("server with port") << "postgres://salon@db.local:5433/hanvara"
                                      << "PostgreSQL salon@db.local:5433/hanvara";
    QTest::newRow("default port, long scheme") << "postgresql://salon@10.0.0.5/hanvara"
                                               << "PostgreSQL salon@10.0.0.5:5432/hanvara";
    QTest::newRow("socket folder") << "postgres://salon@localhost/hanvara?host=%2Fvar%2Frun%2Fpostgresql"
                                   << "PostgreSQL salon@/var/run/postgresql:5432/hanvara";
    QTest::newRow("folder") << "/srv/salon/Data"
                            << "/srv/salon/Data/Hanvara.sqlite3";
    QTest::newRow("password refused") << "postgres://salon:secret@db.local/hanvara"
                                      << "";
    QTest::newRow("no user") << "postgres://db.local/hanvara"
                             << "";
    QTest::newRow("no database") << "postgres://salon@db.local/"
                                 << "";
    QTest::newRow("nothing") << "  "
                             << "";
}

void TestStoreCopy::addressNamesServerOrFolder()
{
    QFETCH(QString, text);
    QFETCH(QString, described);
    const Result<StoreCopyTarget> target = StoreCopyTarget::parse(text);
    QCOMPARE(bool(target), !described.isEmpty());
    if (target)
        QCOMPARE(target->description(), described);
    else
        QVERIFY(!target.error().isEmpty() && target.error().at(0).unicode() >= 0xAC00);
}

QTEST_GUILESS_MAIN(TestStoreCopy)
#include "TestStoreCopy.moc"
