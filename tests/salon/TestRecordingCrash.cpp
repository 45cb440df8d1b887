/*
 * Checks that killing a writer in the middle of recording leaves every customer's kept totals
 * matching its rows. Twelve customers are created and the store closed, then KillWritersAtRandom
 * runs recordUntilKilled for six rounds. Afterwards the folder is reopened and checked with
 * integrity_check. For each customer, Amount, Point, Incount and cnt1 to cnt10 are recomputed from
 * its Inout and Sales rows and compared exactly.
 */
#include "data/DataStore.h"
#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "salon/SaleRecording.h"
#include "salon/VisitRecording.h"
#include "support/KilledWriter.h"
#include "support/ScratchDatabase.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QtTest>
#include <unistd.h>

namespace {

constexpr int customers = 12;
constexpr int rounds = 6;

// Records treatments, sales and gifts for random customers until killed.
// The amounts are exact binary fractions, so the sums do not depend on the
// order of addition; the dates never go back, so a customer's visit count is
// the number of distinct days of its rows.
[[noreturn]] void recordUntilKilled(const QString& dataFolder, int round)
{
    // A connection name per round, so rounds never share one.
    DataStore store(QStringLiteral("child%1").arg(round));
    // Exit codes 2 and 3 tell a failed open and a failed store apart from being killed.
    if (!store.openSqlite(dataFolder))
        _exit(2);
    QSqlDatabase db = store.database();
    SetupRow setup;
    setup.setTreatmentRates(0, {10, 5, 3});
    setup.setSaleRates(0, {10, 5, 3});
    VisitRecording visits(db);
    SaleRecording sales(db);
    RowStore rows(db);
    // Seeded by the round, so each round's choice of customers and categories repeats.
    QRandomGenerator random(round + 1);
    for (int i = 0;; ++i) {
        const qint64 no = random.bounded(customers) + 1;
        const QVariantMap customer = *rows.fetchOne(TableCatalogue::get("GoMast"), "No", no);
        // Each round starts 1000 days after the last and 40 records share a day, so dates only
        // move forward.
        const QDate day = QDate(2026, 1, 1).addDays(round * 1000 + i / 40);
        Result<qint64> stored = Result<qint64>::failure({});
        // Of every five records the fourth is a sale, the fifth a gift and the rest treatments.
        if (i % 5 == 3) {
            SaleEntry e{day, QTime(10, 0), "손님", "샴푸", "30000", "현금", {}, "-3000", {}};
            const CompletedRow sale
                = SaleRecording::completeSale(SaleRecording::prepareSaleRow(customer, day), e, setup, "실버");
            stored = sales.recordSale(sale.row, no);
        } else if (i % 5 == 4) {
            SaleEntry e{day, QTime(10, 0), "손님", "우산", {}, {}, {}, "-0.75", {}};
            stored = sales.recordGift(
                SaleRecording::completeGift(SaleRecording::prepareGiftRow(customer, day), e).row, no);
        } else {
            // Categories 1 to 10, matching cnt1 to cnt10.
            const int category = random.bounded(10) + 1;
            const PreparedVisit v
                = VisitRecording::PrepareVisitRow(customer, category, QStringLiteral("품목"), false);
            VisitEntry e{day, QTime(11, 0), "손님", "품목", "시술", "12,345", i % 2 ? "현금" : "신용카드",
                         "0", {},           {},     {}};
            stored = visits.recordVisit(VisitRecording::completeVisit(v, e, setup, "실버").row, no);
        }
        if (!stored)
            _exit(3);
    }
}

} // namespace

class TestRecordingCrash : public QObject
{
    Q_OBJECT

private slots:
    void killedWriterLeavesConsistentCustomers();
};

void TestRecordingCrash::killedWriterLeavesConsistentCustomers()
{
    ScratchDatabase data;
    QVERIFY(data.isOpen());
    // Gono is zero-padded to five digits, e.g. 7 becomes 00007.
    for (int i = 1; i <= customers; ++i)
        QVERIFY(RowStore(data.db()).insert(TableCatalogue::get("GoMast"),
                                           {{"Gono", QStringLiteral("%1").arg(i, 5, 10, QChar('0'))}}));
    const QString dataFolder = data.home().path();
    // Closed so the writers alone hold the folder while they run.
    data.store().close();

    QVERIFY(KillWritersAtRandom(rounds, [&dataFolder](int round) { recordUntilKilled(dataFolder, round); }));

    DataStore reopened(QStringLiteral("check"));
    QVERIFY(reopened.openSqlite(dataFolder));
    QSqlDatabase db = reopened.database();
    QSqlQuery query(db);
    // integrity_check answers the single row ok on an undamaged file.
    QVERIFY(query.exec("PRAGMA integrity_check") && query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("ok"));
    QVERIFY(query.exec("SELECT COUNT(*) FROM \"Inout\"") && query.next());
    QVERIFY2(query.value(0).toInt() > 0, "the writer stored nothing before it was killed");

    for (int i = 1; i <= customers; ++i) {
        const QString gono = QStringLiteral("%1").arg(i, 5, 10, QChar('0'));
        double amount = 0, point = 0;
        // Indexed by CntFlag, 0 to 10.
        int counters[11] = {};
        QSet<QString> days;
        query.prepare("SELECT \"Pay\", \"Point\", \"CntFlag\", \"GDate\" FROM \"Inout\" WHERE \"Gono\" = ?");
        query.addBindValue(gono);
        QVERIFY(query.exec());
        while (query.next()) {
            amount += query.value(0).toDouble();
            point += query.value(1).toDouble();
            ++counters[query.value(2).toInt()];
            days << query.value(3).toString();
        }
        query.prepare("SELECT \"OutPay\", \"UsePoint\", \"Gdate\" FROM \"Sales\" WHERE \"Gono\" = ?");
        query.addBindValue(gono);
        QVERIFY(query.exec());
        while (query.next()) {
            amount += query.value(0).toDouble();
            point += query.value(1).toDouble();
            days << query.value(2).toString();
        }
        const QVariantMap c = *RowStore(db).fetchOne(TableCatalogue::get("GoMast"), "Gono", gono);
        // Compared exactly, which the binary-fraction amounts allow.
        QCOMPARE(c.value("Amount").toDouble(), amount);
        QCOMPARE(c.value("Point").toDouble(), point);
        // Incount counts distinct days across both tables.
        QCOMPARE(c.value("Incount").toDouble(), double(days.size()));
        for (int n = 1; n <= 10; ++n)
            QCOMPARE(c.value(QStringLiteral("cnt%1").arg(n)).toInt(), counters[n]);
    }
}

QTEST_GUILESS_MAIN(TestRecordingCrash)
#include "TestRecordingCrash.moc"
