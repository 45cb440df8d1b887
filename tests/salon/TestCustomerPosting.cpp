#include "data/RowStore.h"
#include "data/StoreChanges.h"
#include "data/TableCatalogue.h"
#include "salon/CustomerPosting.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

// The store adds a visit or sale to its customer in the UPDATE itself; the
// generator of demo data adds the same in memory. Both must agree, from
// customers with empty totals as well as kept ones.
class TestCustomerPosting : public QObject
{
    Q_OBJECT

private slots:
    void storeAndMemoryAgree_data();
    void storeAndMemoryAgree();
    void twoConnectionsBothCount();
    void customerChangeIsAnnounced();
};

void TestCustomerPosting::storeAndMemoryAgree_data()
{
    QTest::addColumn<QVariantMap>("customer");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("clears");
    QTest::addColumn<QString>("day");
    const QVariantMap kept{{"Gono", "00001"},          {"Amount", 1000.25}, {"Point", 100.5},
                           {"Incount", 3.0},           {"cnt4", 2},         {"cnt7", 5},
                           {"LastVisit", "2026-12-01"}};
    const QVariantMap empty{{"Gono", "00002"}};
    QTest::newRow("treatment, later day") << kept << 12345.0 << 617.25 << 4 << false << "2026-12-15";
    QTest::newRow("treatment, same day") << kept << 0.1 << 0.2 << 7 << false << "2026-12-01";
    QTest::newRow("treatment, earlier day") << kept << 5.0 << 1.0 << 10 << false << "2026-11-30";
    QTest::newRow("service clears its counter") << kept << 0.0 << -1000.0 << 7 << true << "2026-12-02";
    QTest::newRow("sale, no category") << kept << 33000.0 << 330.0 << 0 << false << "2026-12-01";
    QTest::newRow("empty customer, treatment") << empty << 20000.0 << 1000.0 << 1 << false << "2026-12-01";
    QTest::newRow("empty customer, service") << empty << 0.0 << -50.0 << 3 << true << "2026-12-01";
    QTest::newRow("empty customer, no day") << empty << 10.0 << 0.0 << 0 << false << "";
}

void TestCustomerPosting::storeAndMemoryAgree()
{
    QFETCH(QVariantMap, customer);
    QFETCH(double, amount);
    QFETCH(double, points);
    QFETCH(int, category);
    QFETCH(bool, clears);
    QFETCH(QString, day);
    ScratchDatabase data;
    RowStore store(data.db());
    const TableDef& customers = TableCatalogue::get("GoMast");
    const qint64 no = *store.insert(customers, customer);
    const QVariantMap before = *store.fetchOne(customers, "No", no);

    const CustomerDelta delta{amount, points, category, clears, day};
    const Result<qint64> posted = CustomerPosting(data.db()).post(
        TableCatalogue::get("Sales"), {{"Gono", customer.value("Gono")}, {"Gdate", day}}, no, delta);
    QVERIFY2(posted.ok(), qPrintable(posted.error()));

    QVariantMap expected = before;
    const QVariantMap changes = delta.changesFor(before);
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        expected[it.key()] = RowStore::fitted(*customers.field(it.key()), it.value());
    const QVariantMap stored = *store.fetchOne(customers, "No", no);
    for (const FieldDef& field : customers.fields) {
        const QVariant want = expected.value(field.name);
        const QVariant got = stored.value(field.name);
        QVERIFY2(want.isNull() == got.isNull() && want.toString() == got.toString(),
                 qPrintable(QStringLiteral("%1: %2 / %3").arg(field.name, got.toString(), want.toString())));
    }
}

void TestCustomerPosting::twoConnectionsBothCount()
{
    // Two counters on one store, each holding the customer as it was before
    // the other's visit: the totals hold both.
    ScratchDatabase data;
    const qint64 no = *RowStore(data.db()).insert(TableCatalogue::get("GoMast"), {{"Gono", "00001"}});
    DataStore second(QStringLiteral("second counter"));
    QVERIFY(second.openSqlite(data.home().path()).ok());
    CustomerPosting first(data.db());
    CustomerPosting other(second.database());
    const TableDef& visits = TableCatalogue::get("Inout");
    for (int i = 0; i < 3; ++i) {
        QVERIFY(first.post(visits, {{"Gono", "00001"}}, no, {1000, 10, 2, false, "2026-12-01"}).ok());
        QVERIFY(other.post(visits, {{"Gono", "00001"}}, no, {500, 5, 2, false, "2026-12-02"}).ok());
    }
    QCOMPARE(data.scalar("SELECT \"Amount\" FROM \"GoMast\"").toDouble(), 4500.0);
    QCOMPARE(data.scalar("SELECT \"Point\" FROM \"GoMast\"").toDouble(), 45.0);
    QCOMPARE(data.scalar("SELECT \"cnt2\" FROM \"GoMast\"").toInt(), 6);
    // Days alternate 1, 2, 1, 2, 1, 2: once the 2nd is the last visit, a
    // visit on it does not count again; one on the 1st does.
    QCOMPARE(data.scalar("SELECT \"Incount\" FROM \"GoMast\"").toInt(), 4);
    QCOMPARE(data.scalar("SELECT \"LastVisit\" FROM \"GoMast\"").toString(), QStringLiteral("2026-12-02"));
}

// The customer's totals change in an UPDATE of its own: the change is told
// with the visit's, so that the customer list and the card show the totals.
void TestCustomerPosting::customerChangeIsAnnounced()
{
    ScratchDatabase data;
    const qint64 no = *RowStore(data.db()).insert(TableCatalogue::get("GoMast"), {{"Gono", "00001"}});
    QSignalSpy told(&StoreChanges::instance(), &StoreChanges::tablesWritten);
    QVERIFY(
        CustomerPosting(data.db())
            .post(TableCatalogue::get("Inout"), {{"Gono", "00001"}}, no, {1000, 10, 2, false, "2026-12-01"})
            .ok());
    QCOMPARE(told.count(), 1);
    QVERIFY(told.at(0).at(1).toStringList().contains(QStringLiteral("GoMast")));
}

QTEST_GUILESS_MAIN(TestCustomerPosting)
#include "TestCustomerPosting.moc"
