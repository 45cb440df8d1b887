/*
 * Runs the counter_at_once tool as separate processes against one scratch PostgreSQL database,
 * then checks the stored rows with SQL. Each test builds its own ScratchDatabase and passes its
 * name to the processes through databaseOf. It then either waits for them with expectDone or reads
 * their standard output for a word they print at a known point. initTestCase must run first: it
 * fails without a test server and sets HANVARA_TEST_ENGINE, which cleanupTestCase removes.
 */
#include "data/RowStore.h"
#include "data/ServerNotices.h"
#include "data/TableCatalogue.h"
#include "salon/VisitRecording.h"
#include "support/PostgresTestServer.h"
#include "support/ScratchDatabase.h"

#include <QProcess>
#include <QtTest>
#include <memory>

// Several counters on one PostgreSQL store at once, each a process of its
// own (tests/tools/counter_at_once): nothing lost, doubled or half stored.
class TestCountersAtOnce : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void twoCountersRecordForTheSameCustomers();
    void twoCountersRegisterAtOnce();
    void killedCounterLeavesNothingHalfStored();
    void noticeReachesTheOtherCounter();
};

namespace {

// Stores customers numbered from 00001 upward, zero-padded to five digits (i = 7 gives 00007),
// each with Amount 0; stops and returns false at the first failed insert.
bool addCustomers(const ScratchDatabase& data, int count)
{
    RowStore store(data.db());
    for (int i = 1; i <= count; ++i) {
        if (!store.insert(TableCatalogue::get("GoMast"),
                          {{"Gono", QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))}, {"Amount", 0.0}}))
            return false;
    }
    return true;
}

// The processes get the database by the name the server reports, so they open the same store as
// this test.
QString databaseOf(const ScratchDatabase& data)
{
    return data.scalar("SELECT current_database()").toString();
}

// Separate channels keep the tool's progress words on standard output apart from its error text on
// standard error; the process is started but not waited for.
std::unique_ptr<QProcess> counter(const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->start(QStringLiteral(HANVARA_COUNTER_AT_ONCE), arguments);
    return process;
}

// Waits for the end of a counter that should have done all its work.
void expectDone(QProcess& process)
{
    // A failed check here returns only from this helper, and the calling test then goes on.
    QVERIFY2(process.waitForFinished(120000), "the counter did not end");
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             process.readAllStandardError().constData());
    QVERIFY(process.readAllStandardOutput().contains("done"));
}

} // namespace

void TestCountersAtOnce::initTestCase()
{
    QVERIFY2(PostgresTestServer::server().has_value(), "HANVARA_TEST_PG names no running test server");
    qputenv("HANVARA_TEST_ENGINE", "postgres");
}

void TestCountersAtOnce::cleanupTestCase()
{
    qunsetenv("HANVARA_TEST_ENGINE");
}

void TestCountersAtOnce::twoCountersRecordForTheSameCustomers()
{
    ScratchDatabase data;
    QVERIFY(data.isOpen() && addCustomers(data, 10));
    // Each records 300 treatments on ten customers and deletes every third again.
    const auto first = counter({"record", databaseOf(data), "300", "1"});
    const auto second = counter({"record", databaseOf(data), "300", "2"});
    expectDone(*first);
    expectDone(*second);

    // Each counter records 300 and deletes every third, 100 of them, so 200 remain from each: 400
    // in all.
    QCOMPARE(data.scalar("SELECT COUNT(*) FROM \"Inout\"").toInt(), 400);
    // Every customer's totals are the sums of its rows.
    const QString mismatch = QStringLiteral(
        "SELECT COUNT(*) FROM \"GoMast\" C WHERE "
        "C.\"Amount\" <> (SELECT COALESCE(SUM(\"Pay\"), 0) FROM \"Inout\" I WHERE I.\"Gono\" = C.\"Gono\") "
        "OR abs(C.\"Point\" - (SELECT COALESCE(SUM(\"Point\"), 0) FROM \"Inout\" I WHERE I.\"Gono\" = "
        "C.\"Gono\")) "
        "> 1e-6 OR COALESCE(C.\"cnt1\", 0) + COALESCE(C.\"cnt2\", 0) + COALESCE(C.\"cnt3\", 0) "
        "+ COALESCE(C.\"cnt4\", 0) + COALESCE(C.\"cnt5\", 0) + COALESCE(C.\"cnt6\", 0) + "
        "COALESCE(C.\"cnt7\", 0) "
        "+ COALESCE(C.\"cnt8\", 0) + COALESCE(C.\"cnt9\", 0) + COALESCE(C.\"cnt10\", 0) "
        "<> (SELECT COUNT(*) FROM \"Inout\" I WHERE I.\"Gono\" = C.\"Gono\")");
    // Counts customers whose Amount, Point (within 1e-6) or sum of cnt1 to cnt10 differs from
    // their Inout rows; COALESCE makes a customer with no rows compare against 0.
    QCOMPARE(data.scalar(mismatch).toInt(), 0);
    // A positive total shows payments were posted, not merely left at the 0 that addCustomers
    // stored.
    QVERIFY(data.scalar("SELECT SUM(\"Amount\") FROM \"GoMast\"").toDouble() > 0);
}

void TestCountersAtOnce::twoCountersRegisterAtOnce()
{
    ScratchDatabase data;
    QVERIFY(data.isOpen());
    const auto first = counter({"register", databaseOf(data), "40"});
    const auto second = counter({"register", databaseOf(data), "40"});
    expectDone(*first);
    expectDone(*second);
    // Each process registers 40: 80 rows, 80 distinct numbers and a highest of 00080, so no number
    // was given to both.
    QCOMPARE(data.scalar("SELECT COUNT(*) FROM \"GoMast\"").toInt(), 80);
    QCOMPARE(data.scalar("SELECT COUNT(DISTINCT \"Gono\") FROM \"GoMast\"").toInt(), 80);
    QCOMPARE(data.scalar("SELECT MAX(\"Gono\") FROM \"GoMast\"").toString(), QStringLiteral("00080"));
}

void TestCountersAtOnce::killedCounterLeavesNothingHalfStored()
{
    ScratchDatabase data;
    QVERIFY(data.isOpen() && addCustomers(data, 1));
    const auto killed = counter({"hold", databaseOf(data), "1"});
    QByteArray said; // QTRY evaluates its condition once more at the end: keep what was read
    // The counter prints "inside" while it holds the customer's row, so the kill lands in the
    // middle of its work.
    QTRY_VERIFY_WITH_TIMEOUT((said += killed->readAllStandardOutput()).contains("inside"), 30000);
    killed->kill(); // SIGKILL: no rollback of its own
    QVERIFY(killed->waitForFinished(10000));

    // The other counter goes on with the same customer, whose row the dead
    // one held.
    const Result<qint64> stored = VisitRecording(data.db()).recordVisit(
        {{"Gono", "00001"}, {"GDate", "2026-12-16"}, {"Gjong", "시술"}, {"Pay", 4000.0}, {"CntFlag", "1"}},
        1);
    QVERIFY2(stored.ok(), qPrintable(stored.error()));
    QCOMPARE(data.numbers("SELECT \"Pay\" FROM \"Inout\""), QList<double>{4000});
    // addCustomers stored Amount 0, so 4000 means only this visit counts and nothing of the killed
    // counter's work was kept.
    QCOMPARE(data.scalar("SELECT \"Amount\" FROM \"GoMast\"").toDouble(), 4000.0);
}

void TestCountersAtOnce::noticeReachesTheOtherCounter()
{
    ScratchDatabase data;
    QVERIFY(data.isOpen());
    const auto other = counter({"listen", databaseOf(data)});
    QByteArray heard;
    QTRY_VERIFY_WITH_TIMEOUT((heard += other->readAllStandardOutput()).contains("listening"), 30000);
    // The two tables are named in this order, and the listener is expected to print them
    // comma-joined on one line.
    ServerNotices(data.db()).send({QStringLiteral("Inout"), QStringLiteral("GoMast")});
    // The other counter's register follows within a second.
    QTRY_VERIFY_WITH_TIMEOUT((heard += other->readAllStandardOutput()).contains("Inout,GoMast\n"), 1000);
    other->kill();
    // The listening counter is killed rather than awaited, and its exit is not checked.
    other->waitForFinished(10000);
}

QTEST_GUILESS_MAIN(TestCountersAtOnce)
#include "TestCountersAtOnce.moc"
