/*
 * Runs the demo data generator into a temporary home, opens the SQLite store it wrote, and checks
 * each customer's Amount and Point against sums over that customer's visits and sales. It also
 * checks that every payment kind in the generated rows is one that VisitRecording or SaleRecording
 * lists, and that the card kind appears in both tables. Without HANVARA_DATAGEN the test is
 * skipped.
 */
#include "data/DataStore.h"
#include "salon/SaleRecording.h"
#include "salon/VisitRecording.h"
#include "support/TempHome.h"

#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

// The demo data generator's customers: their totals must be what recording
// their history in the program would have made of them, and their visits and
// sales carry the payment kinds the program itself stores.
class TestDemoDataTotals : public QObject
{
    Q_OBJECT

private slots:
    void totalsAgreeWithHistory();
};

namespace {

// Returns the first column of each row. A failed query gives an empty list, which the kind loops
// below would pass, though the card checks would not.
QStringList distinct(QSqlDatabase db, const char* statement)
{
    QSqlQuery q(db);
    QStringList values;
    if (q.exec(QLatin1String(statement))) {
        while (q.next())
            values << q.value(0).toString();
    }
    return values;
}

} // namespace

void TestDemoDataTotals::totalsAgreeWithHistory()
{
#ifndef HANVARA_DATAGEN
    QSKIP("the demo data generator is built with the benchmarks only");
#else
    TempHome home;
    QProcess generator;
    generator.start(
        HANVARA_DATAGEN,
        {"--home", home.path(), "--customers", "60", "--visits", "900", "--seed", "7", "--quiet"});
    QVERIFY(generator.waitForFinished(120000));
    QCOMPARE(generator.exitCode(), 0);

    DataStore store(QStringLiteral("demo"));
    QVERIFY(store.openSqlite(home.filePath("Data")));
    QSqlQuery q(store.database());
    // Columns 1 and 2 are the stored totals, and 4 is Pay plus OutPay. Column 5 adds visit Point,
    // subtracting it on a service visit, and sale UsePoint; 6 counts service visits. A treatment
    // with Point 10, a service with Point 4 and a sale with UsePoint -3 give 10 - 4 - 3 = 3.
    QVERIFY(q.exec("SELECT c.Gono, c.Amount, c.Point, c.cnt1 + c.cnt2 + c.cnt3 + c.cnt4 + c.cnt5 + c.cnt6 + "
                   "c.cnt7 + c.cnt8 "
                   "+ c.cnt9 + c.cnt10, "
                   "COALESCE((SELECT SUM(Pay) FROM Inout i WHERE i.Gono = c.Gono), 0) "
                   "+ COALESCE((SELECT SUM(OutPay) FROM Sales s WHERE s.Gono = c.Gono), 0), "
                   "COALESCE((SELECT SUM(CASE WHEN Gjong = '서비스' THEN -Point ELSE Point END) FROM Inout i "
                   "WHERE i.Gono = c.Gono), 0) + COALESCE((SELECT SUM(UsePoint) FROM Sales s WHERE s.Gono = "
                   "c.Gono), 0), "
                   "(SELECT COUNT(*) FROM Inout i WHERE i.Gono = c.Gono AND Gjong = '서비스') "
                   "FROM GoMast c"));
    int customers = 0;
    int withService = 0;
    while (q.next()) {
        ++customers;
        const QString gono = q.value(0).toString();
        QVERIFY2(qAbs(q.value(1).toDouble() - q.value(4).toDouble()) < 1e-6, qPrintable(gono));
        QVERIFY2(qAbs(q.value(2).toDouble() - q.value(5).toDouble()) < 1e-6, qPrintable(gono));
        withService += q.value(6).toInt() > 0 ? 1 : 0;
    }
    // 60 rows, as asked for with --customers.
    QCOMPARE(customers, 60);
    QVERIFY(withService > 0); // the case that went wrong is in the data

    const QStringList visitKinds = distinct(store.database(), "SELECT DISTINCT paygubun FROM Inout");
    const QStringList saleKinds = distinct(store.database(), "SELECT DISTINCT Paygubun FROM Sales");
    for (const QString& kind : visitKinds)
        QVERIFY2(VisitRecording::payKinds().contains(kind), qPrintable(kind));
    for (const QString& kind : saleKinds)
        QVERIFY2(SaleRecording::payKinds().contains(kind), qPrintable(kind));
    // Card payments are there, under the program's name for them.
    QVERIFY(visitKinds.contains(VisitRecording::payKinds().at(1)));
    QVERIFY(saleKinds.contains(SaleRecording::payKinds().at(1)));
#endif
}

QTEST_GUILESS_MAIN(TestDemoDataTotals)
#include "TestDemoDataTotals.moc"
