#include "maintenance/StoreCheck.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

// The administrator's check on either engine: a server's store has no file
// check of its own, and its totals are compared as a file's are.
class TestStoreCheck : public QObject
{
    Q_OBJECT

private slots:
    void findsChangedTotalsAndRepairsThem();
};

void TestStoreCheck::findsChangedTotalsAndRepairsThem()
{
    ScratchDatabase data;
    QVERIFY(data.isOpen());
    QVERIFY(data.exec(QStringLiteral("INSERT INTO \"GoMast\" (\"Gono\", \"Name\", \"Amount\", \"Point\") "
                                     "VALUES ('00001', '김하나', 50000, 0), ('00002', '이두리', 20000, 0)")));
    QVERIFY(data.exec(QStringLiteral("INSERT INTO \"Inout\" (\"Gono\", \"Pay\", \"Point\") "
                                     "VALUES ('00001', 50000, 0), ('00002', 30000, 0)")));

    const Result<StoreCheckReport> report = StoreCheck::run(data.db());
    QVERIFY2(report, qPrintable(report.error()));
    QCOMPARE(report->integrityProblems, QStringList());
    QCOMPARE(report->customers, qint64(2));
    QCOMPARE(report->totals.size(), 1);
    QCOMPARE(report->totals.first().number, QStringLiteral("00002"));
    QCOMPARE(report->totals.first().rowsAmount, 30000.0);

    const Result<int> repaired = StoreCheck::repairTotals(data.db(), report->totals);
    QVERIFY2(repaired, qPrintable(repaired.error()));
    QCOMPARE(*repaired, 1);
    const Result<StoreCheckReport> again = StoreCheck::run(data.db());
    QVERIFY(again && again->allAgree());
}

QTEST_GUILESS_MAIN(TestStoreCheck)
#include "TestStoreCheck.moc"
