/*
 * Runs against a PostgreSQL test server named by HANVARA_TEST_PG and sets HANVARA_TEST_ENGINE to
 * postgres for the whole case, clearing it again in cleanupTestCase. One test uses a trigger to
 * refuse the first inserts with a chosen SQLSTATE and a sequence to count attempts. Another makes
 * two threads, each on its own connection, lock two customer rows in opposite order. A third halts
 * and resumes a server of its own between visits. Each test checks that rows and totals show
 * either the whole transaction or none of it.
 */
#include "common/ErrorDetails.h"
#include "data/RetriedTransaction.h"
#include "data/RowStore.h"
#include "data/ServerNotices.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"
#include "salon/VisitRecording.h"
#include "support/OwnPostgresServer.h"
#include "support/PostgresTestServer.h"
#include "support/ScratchDatabase.h"

#include <QSemaphore>
#include <QSqlDriver>
#include <QSqlError>
#include <QtTest>
#include <thread>

// A business transaction on a shared PostgreSQL store that the server turned
// away for a passing reason is stored once, never half, whatever happened in
// between: a serialization failure, a deadlock, a restarted server.
class TestRetriedTransaction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void conflictIsTriedAgain_data();
    void conflictIsTriedAgain();
    void deadlockOfTwoCountersStoresBoth();
    void restartedServerIsReopened();
};

namespace {

// One treatment visit for customer 00001 on a fixed date; the points are a hundredth of the pay,
// so a pay of 5000 gives 50.
QVariantMap treatment(double pay)
{
    return {{QStringLiteral("Gono"), QStringLiteral("00001")},
            {QStringLiteral("GDate"), QStringLiteral("2026-12-16")},
            {QStringLiteral("Gjong"), QStringLiteral("시술")},
            {QStringLiteral("Pay"), pay},
            {QStringLiteral("Point"), pay / 100},
            {QStringLiteral("CntFlag"), QStringLiteral("3")}};
}

// Customer numbers are zero-padded to five digits, so 1 becomes "00001", and each Amount starts at
// 0; the loop stops at the first failed insert and returns false.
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

// Adds one to a customer's total, as a posting does, the failure noted
// where every write of the core notes it.
bool addOne(const QSqlDatabase& db, qint64 customerNo)
{
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE \"GoMast\" SET \"Amount\" = \"Amount\" + 1 WHERE \"No\" = ?"));
    update.addBindValue(customerNo);
    if (update.exec())
        return true;
    // The error is noted in StoreHealth just before returning, so the caller only sees false.
    StoreHealth::note(update.lastError());
    return false;
}

} // namespace

void TestRetriedTransaction::initTestCase()
{
    // Fails the whole case at once when no test server is configured, instead of letting every
    // test fail on its own.
    QVERIFY2(PostgresTestServer::server().has_value(), "HANVARA_TEST_PG names no running test server");
    qputenv("HANVARA_TEST_ENGINE", "postgres");
}

void TestRetriedTransaction::cleanupTestCase()
{
    qunsetenv("HANVARA_TEST_ENGINE");
}

void TestRetriedTransaction::conflictIsTriedAgain_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("refusals");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QString>("sentence"); // empty: stored
    // With fewer refusals than the retry limit, attempts are refusals plus one: one 40001 refusal
    // gives 2 attempts, and two 40P01 refusals give 3.
    QTest::newRow("serialization failure once") << "40001" << 1 << 2 << QString();
    QTest::newRow("deadlock twice") << "40P01" << 2 << 3 << QString();
    // With 100 refusals every allowed attempt is refused, so the sequence stops at
    // RetriedTransaction::attempts and the conflict sentence is reported.
    QTest::newRow("conflict every time")
        << "40001" << 100 << RetriedTransaction::attempts << RetriedTransaction::conflictMessage();
    // A refusal that is not a passing conflict is not repeated: a single attempt, and the general
    // could-not-save sentence.
    QTest::newRow("a refusal of its own is not tried again")
        << "23514" << 1 << 1 << "자료를 저장하지 못했습니다. 다시 시도해 주세요.";
}

void TestRetriedTransaction::conflictIsTriedAgain()
{
    QFETCH(QString, state);
    QFETCH(int, refusals);
    QFETCH(int, attempts);
    QFETCH(QString, sentence);
    ScratchDatabase data;
    QVERIFY(data.isOpen() && addCustomers(data, 1));
    // The first `refusals` inserts fail with the state; a sequence counts
    // every attempt, since a rollback does not take its steps back.
    QVERIFY(data.exec("CREATE SEQUENCE test_attempts"));
    // TG_ARGV[0] is the SQLSTATE to raise and TG_ARGV[1] the number of refusals; each insert
    // attempt calls nextval once, whether or not it is later rolled back.
    QVERIFY(data.exec("CREATE FUNCTION test_conflict() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
                      "IF nextval('test_attempts') <= TG_ARGV[1]::int THEN "
                      "RAISE EXCEPTION 'forced' USING ERRCODE = TG_ARGV[0]; END IF; RETURN NEW; END$$"));
    QVERIFY(data.exec(QStringLiteral("CREATE TRIGGER test_conflict BEFORE INSERT ON \"Inout\" FOR EACH ROW "
                                     "EXECUTE FUNCTION test_conflict('%1', '%2')")
                          .arg(state)
                          .arg(refusals)));

    // The checks below expect the Inout row, Amount and Incount to change together or not at all.
    const Result<qint64> stored = VisitRecording(data.db()).recordVisit(treatment(5000), 1);

    // last_value equals the number of insert attempts, because a rollback does not return the
    // values nextval handed out.
    QCOMPARE(data.scalar("SELECT last_value FROM test_attempts").toInt(), attempts);
    QCOMPARE(stored.ok(), sentence.isEmpty());
    if (!stored)
        QCOMPARE(ErrorDetails::sentence(stored.error()), sentence);
    // On success Amount holds the pay of 5000; on failure it must still be 0, showing no
    // half-stored visit.
    const double amount = sentence.isEmpty() ? 5000 : 0;
    QCOMPARE(data.scalar("SELECT COUNT(*) FROM \"Inout\"").toInt(), sentence.isEmpty() ? 1 : 0);
    QCOMPARE(data.scalar("SELECT \"Amount\" FROM \"GoMast\" WHERE \"No\" = 1").toDouble(), amount);
    QCOMPARE(data.scalar("SELECT \"Incount\" FROM \"GoMast\" WHERE \"No\" = 1").toInt(),
             sentence.isEmpty() ? 1 : 0);
}

void TestRetriedTransaction::deadlockOfTwoCountersStoresBoth()
{
    ScratchDatabase data;
    QVERIFY(data.isOpen() && addCustomers(data, 2));
    // Each counter adds one to both customers, in opposite order, and waits
    // on its first try until the other holds its first row: the server ends
    // one of them as a deadlock, which then runs again.
    QSemaphore firstHeld;
    QSemaphore secondHeld;
    const auto addToBoth = [](const QSqlDatabase& db, qint64 first, qint64 second, QSemaphore& mine,
                              QSemaphore& theirs, int& tries) {
        return withRetries(db, [&]() -> Status {
            Transaction transaction(db);
            if (!addOne(db, first))
                return Status::failure(QStringLiteral("first"));
            // Only the first try waits: it releases its own semaphore once its first row is
            // updated, then waits for the other's, so each holds one row the other needs. A retry
            // skips the wait, since the other counter releases only once.
            if (++tries == 1) {
                mine.release();
                theirs.acquire();
            }
            if (!addOne(db, second))
                return Status::failure(QStringLiteral("second"));
            return transaction.commit();
        });
    };
    int otherTries = 0;
    Status otherStored = Status::failure(QStringLiteral("not run"));
    // The second counter works on its own connection from openAnother; if that fails it still
    // releases secondHeld, so the main thread's acquire cannot hang.
    std::thread other([&] {
        DataStore store(QStringLiteral("other counter"));
        if (data.openAnother(store))
            otherStored = addToBoth(store.database(), 2, 1, secondHeld, firstHeld, otherTries);
        else
            secondHeld.release();
    });
    int tries = 0;
    const Status stored = addToBoth(data.db(), 1, 2, firstHeld, secondHeld, tries);
    // Joined before any check, so otherStored and otherTries are read only once the thread has
    // finished writing them.
    other.join();

    QVERIFY2(stored.ok(), qPrintable(stored.error()));
    QVERIFY2(otherStored.ok(), qPrintable(otherStored.error()));
    // Three tries in all: one first try for each counter and one retry for the counter the server
    // ended as the deadlock victim.
    QCOMPARE(tries + otherTries, 3);
    // Each customer gets one from each counter, so both must reach 2; a half-applied try that was
    // kept would show as a different total.
    QCOMPARE(data.numbers("SELECT \"Amount\" FROM \"GoMast\" ORDER BY \"No\""), QList<double>({2, 2}));
}

void TestRetriedTransaction::restartedServerIsReopened()
{
    // A server of this test's own, which it halts and resumes below without touching the shared
    // test server.
    const OwnPostgresServer server;
    QVERIFY(server.started());
    ScratchDatabase data;
    QVERIFY(data.isOpen() && addCustomers(data, 1));
    // Subscribes before the restart, so the last check can show that the subscription is renewed
    // on the new connection.
    ServerNotices notices(data.db());
    QVERIFY(notices.isListening());
    VisitRecording visits(data.db());
    QVERIFY(visits.recordVisit(treatment(1000), 1));

    QVERIFY(server.halt());
    const Result<qint64> whileDown = visits.recordVisit(treatment(2000), 1);
    // While the server is down the visit fails with the lost-connection sentence, and the Pay
    // check below shows that nothing was stored for it.
    QVERIFY(!whileDown);
    QCOMPARE(ErrorDetails::sentence(whileDown.error()), RetriedTransaction::lostConnectionMessage());

    QVERIFY(server.resume());
    // The same VisitRecording on the same data.db() works again after the resume; Amount is 1000 +
    // 2000 = 3000, and the failed attempt left no row.
    const Result<qint64> again = visits.recordVisit(treatment(2000), 1);
    QVERIFY2(again.ok(), qPrintable(again.error()));
    QCOMPARE(data.numbers("SELECT \"Pay\" FROM \"Inout\" ORDER BY \"No\""), QList<double>({1000, 2000}));
    QCOMPARE(data.scalar("SELECT \"Amount\" FROM \"GoMast\"").toDouble(), 3000.0);
    // The other counters' notices are heard again on the new connection.
    QCOMPARE(data.db().driver()->subscribedToNotifications(),
             QStringList{QLatin1String(ServerNotices::channel)});
}

QTEST_GUILESS_MAIN(TestRetriedTransaction)
#include "TestRetriedTransaction.moc"
