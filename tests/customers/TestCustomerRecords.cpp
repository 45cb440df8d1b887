/*
 * Checks CustomerRecords, which changes customers together with their history so the totals on the
 * customer row stay consistent. CustomerWithHistory builds one customer whose Amount, Point and
 * cnt8 already reflect a treatment, a service and a sale, so deleting one of them must give back
 * exact values. Other tests cover deleting and renumbering a customer across Inout, Sales and
 * Gomast2, refusing a duplicate number, and two connections storing a new customer under the same
 * offered number.
 */
#include "customers/CustomerNumbering.h"
#include "customers/CustomerRecords.h"
#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

namespace {

// One customer with a treatment of category 8, a complimentary service, a
// sale and a family member.
struct CustomerWithHistory
{
    // Declared first so it is built before store, which takes its connection.
    ScratchDatabase data;
    RowStore store{data.db()};
    qint64 customerNo = 0;
    qint64 treatmentNo = 0;
    qint64 serviceNo = 0;
    qint64 saleNo = 0;

    CustomerWithHistory()
    {
        customerNo = *store.insert(TableCatalogue::get("GoMast"),
                                   {{"Gono", "00001"},
                                    {"Name", "윤아름"},
                                    {"Amount", 42345.0},
                                    {"Point", 1851.75},
                                    {"Incount", 4.0},
                                    {"cnt8", 2},
                                    {"LastVisit", "2026-12-01"}});
        treatmentNo = *store.insert(
            TableCatalogue::get("Inout"),
            {{"Gono", "00001"}, {"Gjong", "시술"}, {"Pay", 12345.0}, {"Point", 617.25}, {"CntFlag", "8"}});
        serviceNo
            = *store.insert(TableCatalogue::get("Inout"),
                            {{"Gono", "00001"}, {"Gjong", "서비스"}, {"Pay", 2000.0}, {"Point", 500.0}});
        saleNo = *store.insert(TableCatalogue::get("Sales"),
                               {{"Gono", "00001"}, {"OutPay", 30000.0}, {"UsePoint", -3000.0}});
        store.insert(TableCatalogue::get("Gomast2"), {{"Gono", "00001"}, {"Name2", "윤하늘"}});
    }

    // The query has no filter, so it is only meaningful while GoMast holds this one customer.
    double field(const char* name)
    {
        return data.scalar(QStringLiteral("SELECT \"%1\" FROM \"GoMast\"").arg(name)).toDouble();
    }
    int count(const char* table)
    {
        return data.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt();
    }
};

} // namespace

class TestCustomerRecords : public QObject
{
    Q_OBJECT

private slots:
    void customerNumbersAreUnique();
    void numberIsTakenWhenTheCustomerIsStored();
    void deletingTreatmentReversesItExactly();
    void deletingServiceGivesPointsBack();
    void deletingTreatmentWithoutCategoryKeepsCounters();
    void deletingSaleReversesAmountAndPoints();
    void deletingCustomerRemovesHistory();
    void customerThatCannotBeReadIsNotReportedDeleted();
    void renumberMovesHistoryInOneStep();
    void renumberOntoExistingNumberChangesNothing();
};

void TestCustomerRecords::deletingTreatmentReversesItExactly()
{
    CustomerWithHistory c;
    CustomerRecords records(c.data.db());
    // The treatment's Pay and Point come off the totals: 42345 - 12345 = 30000 and 1851.75 -
    // 617.25 = 1234.5. cnt8 drops from 2 to 1 because CntFlag was 8, while the visit count and
    // last visit stay.
    QVERIFY(records.deleteVisit(c.treatmentNo).ok());
    QCOMPARE(c.field("Amount"), 30000.0);
    QCOMPARE(c.field("Point"), 1234.5);
    QCOMPARE(c.field("cnt8"), 1.0);
    QCOMPARE(c.field("Incount"), 4.0);
    QCOMPARE(c.data.scalar("SELECT \"LastVisit\" FROM \"GoMast\"").toString(), QStringLiteral("2026-12-01"));
    QCOMPARE(c.count("Inout"), 1);
}

void TestCustomerRecords::deletingServiceGivesPointsBack()
{
    CustomerWithHistory c;
    // A service moves points the other way, 1851.75 + 500 = 2351.75, while Amount still drops by
    // its Pay, 42345 - 2000 = 40345.
    QVERIFY(CustomerRecords(c.data.db()).deleteVisit(c.serviceNo).ok());
    QCOMPARE(c.field("Point"), 2351.75);
    QCOMPARE(c.field("Amount"), 40345.0);
}

void TestCustomerRecords::deletingTreatmentWithoutCategoryKeepsCounters()
{
    CustomerWithHistory c;
    // With no CntFlag, only Amount and Point move: 42345 - 345 = 42000 and 1851.75 - 0.5 =
    // 1851.25. cnt8 stays 2.
    const qint64 visit = *c.store.insert(
        TableCatalogue::get("Inout"), {{"Gono", "00001"}, {"Gjong", "시술"}, {"Pay", 345.0}, {"Point", 0.5}});
    QVERIFY(CustomerRecords(c.data.db()).deleteVisit(visit).ok());
    QCOMPARE(c.field("Amount"), 42000.0);
    QCOMPARE(c.field("Point"), 1851.25);
    QCOMPARE(c.field("cnt8"), 2.0);
}

void TestCustomerRecords::deletingSaleReversesAmountAndPoints()
{
    CustomerWithHistory c;
    // Amount loses OutPay, 42345 - 30000 = 12345, and the negative UsePoint is given back, 1851.75
    // + 3000 = 4851.75.
    QVERIFY(CustomerRecords(c.data.db()).deleteSale(c.saleNo).ok());
    QCOMPARE(c.field("Amount"), 12345.0);
    QCOMPARE(c.field("Point"), 4851.75);
    QCOMPARE(c.count("Sales"), 0);
}

void TestCustomerRecords::deletingCustomerRemovesHistory()
{
    CustomerWithHistory c;
    // A second customer with one visit checks that only the deleted customer's rows go.
    c.store.insert(TableCatalogue::get("GoMast"), {{"Gono", "00002"}});
    c.store.insert(TableCatalogue::get("Inout"), {{"Gono", "00002"}});
    QVERIFY(CustomerRecords(c.data.db()).deleteCustomer(c.customerNo).ok());
    QCOMPARE(c.count("GoMast"), 1);
    QCOMPARE(c.count("Inout"), 1);
    QCOMPARE(c.count("Sales"), 0);
    QCOMPARE(c.count("Gomast2"), 0);
}

void TestCustomerRecords::customerThatCannotBeReadIsNotReportedDeleted()
{
    CustomerWithHistory c;
    // The rename makes the customer unreadable. Afterwards it is renamed back so the counts can
    // show that no history was removed either.
    QVERIFY(c.data.exec("ALTER TABLE \"GoMast\" RENAME TO \"GoMastAway\""));
    const Status deleted = CustomerRecords(c.data.db()).deleteCustomer(c.customerNo);
    QVERIFY(!deleted.ok());
    QVERIFY(!deleted.error().isEmpty());
    QVERIFY(c.data.exec("ALTER TABLE \"GoMastAway\" RENAME TO \"GoMast\""));
    QCOMPARE(c.count("GoMast"), 1);
    QCOMPARE(c.count("Inout"), 2);
}

void TestCustomerRecords::renumberMovesHistoryInOneStep()
{
    CustomerWithHistory c;
    QVERIFY(CustomerRecords(c.data.db()).renumber(c.customerNo, "00077").ok());
    // The two Inout rows, the sale and the family member all move to the new number along with the
    // customer row.
    QCOMPARE(c.data.scalar("SELECT COUNT(*) FROM \"Inout\" WHERE \"Gono\" = '00077'").toInt(), 2);
    QCOMPARE(c.data.scalar("SELECT COUNT(*) FROM \"Sales\" WHERE \"Gono\" = '00077'").toInt(), 1);
    QCOMPARE(c.data.scalar("SELECT COUNT(*) FROM \"Gomast2\" WHERE \"Gono\" = '00077'").toInt(), 1);
    QCOMPARE(c.data.scalar("SELECT \"Gono\" FROM \"GoMast\"").toString(), QStringLiteral("00077"));
}

void TestCustomerRecords::renumberOntoExistingNumberChangesNothing()
{
    CustomerWithHistory c;
    c.store.insert(TableCatalogue::get("GoMast"), {{"Gono", "00002"}});
    // 00002 already belongs to another customer, so the renumber is refused with a message naming
    // it, and the history stays on 00001.
    const Status s = CustomerRecords(c.data.db()).renumber(c.customerNo, "00002");
    QVERIFY(!s.ok());
    QCOMPARE(s.error(), QStringLiteral("이미 등록된 번호입니다. [00002]\r\r다른 번호를 입력하세요"));
    QCOMPARE(c.data.scalar("SELECT COUNT(*) FROM \"Inout\" WHERE \"Gono\" = '00001'").toInt(), 2);
}

void TestCustomerRecords::customerNumbersAreUnique()
{
    ScratchDatabase data;
    CustomerRecords records(data.db());
    // The second insert with the same Gono fails with duplicateNumberMessage and leaves only the
    // first row.
    QVERIFY(records.insertCustomer({{"Gono", "00201"}, {"Name", "첫째"}}).ok());
    const Result<qint64> second = records.insertCustomer({{"Gono", "00201"}, {"Name", "둘째"}});
    QVERIFY(!second.ok());
    QCOMPARE(second.error(), CustomerRecords::duplicateNumberMessage("00201"));
    QCOMPARE(data.scalar("SELECT COUNT(*) FROM \"GoMast\"").toInt(), 1);
}

void TestCustomerRecords::numberIsTakenWhenTheCustomerIsStored()
{
    // Two copies of the program on one store: both offer 00201 for their
    // "신규", the second to store gets the next free number.
    ScratchDatabase data(QStringLiteral("copyA"));
    DataStore other(QStringLiteral("copyB"));
    // openAnother gives a second connection to the same store, so each copy sees the rows the
    // other stores.
    QVERIFY(data.openAnother(other));
    CustomerRecords copyA(data.db());
    CustomerRecords copyB(other.database());
    QVERIFY(copyA.insertCustomer({{"Gono", "00200"}}).ok());
    const QString offeredA = *CustomerNumbering::nextNumber(data.db(), 5);
    const QString offeredB = *CustomerNumbering::nextNumber(other.database(), 5);
    QCOMPARE(offeredA, QStringLiteral("00201"));
    QCOMPARE(offeredB, offeredA);

    // insertNumberedCustomer takes the row, the number offered for it and the width. When Gono
    // equals the offer and that number was taken in the meantime, the next free number is used and
    // returned in gono.
    const auto storedB = copyB.insertNumberedCustomer({{"Gono", offeredB}, {"Name", "B"}}, offeredB, 5);
    QVERIFY(storedB.ok());
    QCOMPARE(storedB->gono, QStringLiteral("00201"));
    // A stores second, so its offered 00201 is taken and it gets 00202; numberTakenMessage names
    // both numbers for the user.
    const auto storedA = copyA.insertNumberedCustomer({{"Gono", offeredA}, {"Name", "A"}}, offeredA, 5);
    QVERIFY(storedA.ok());
    QCOMPARE(storedA->gono, QStringLiteral("00202"));
    QCOMPARE(
        CustomerRecords::numberTakenMessage(offeredA, storedA->gono),
        QStringLiteral("고객번호 [00201]은(는) 그사이 다른 곳에서 등록되어\r[00202] 번으로 등록했습니다."));
    QCOMPARE(data.scalar("SELECT \"Name\" FROM \"GoMast\" WHERE \"Gono\" = '00202'").toString(),
             QStringLiteral("A"));

    // A number the user chose in the dialog stays; in use, it is refused.
    const auto chosen = copyA.insertNumberedCustomer({{"Gono", "00300"}}, offeredA, 5);
    QVERIFY(chosen.ok());
    QCOMPARE(chosen->gono, QStringLiteral("00300"));
    // Here Gono differs from the offer, so it counts as the user's own choice: a taken number is
    // refused instead of moved on.
    const auto taken = copyA.insertNumberedCustomer({{"Gono", "00201"}}, "00301", 5);
    QCOMPARE(taken.error(), CustomerRecords::duplicateNumberMessage("00201"));
}

QTEST_GUILESS_MAIN(TestCustomerRecords)
#include "TestCustomerRecords.moc"
