/*
 * Checks the data module TDm against one scratch store, filled once in initTestCase. The store
 * holds two customers inserted against number order, four visits and one extra customer record.
 * The tests check four things. Each catalogue table that has a grid gets a model that passes
 * QAbstractItemModelTester, with one column per field. Following a customer filters its detail
 * models, newest first. Customers come in number order, with captions and formatted money.
 * DerivePhotoFolder maps a data folder to an Images folder beside it.
 */
#include "data/RowStore.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "support/ScratchDatabase.h"

#include <QAbstractItemModelTester>
#include <QtTest>

// No slot writes to the shared store, so the slots can run in any order on the same rows.
class TestTDm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyModelPassesTheModelTester();
    void detailsFollowTheCustomerNewestFirst();
    void customersAreInNumberOrderWithCaptionsAndMoney();
    void photoFolderSitsBesideTheDataFolder_data();
    void photoFolderSitsBesideTheDataFolder();

private:
    std::unique_ptr<ScratchDatabase> m_data;
};

void TestTDm::initTestCase()
{
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    RowStore store(m_data->db());
    const TableDef& gomast = TableCatalogue::get("GoMast");
    const TableDef& inout = TableCatalogue::get("Inout");
    // 00002 goes in before 00001, so number order differs from insertion order.
    QVERIFY(store.insert(gomast, {{"Gono", "00002"}, {"Name", "최유진"}, {"Amount", 1234567.5}}).ok());
    QVERIFY(store.insert(gomast, {{"Gono", "00001"}, {"Name", "강하늘"}, {"Amount", -2500.0}}).ok());
    // The three visits for 00001 are inserted out of date order, so any ordering seen later comes
    // from the model, not from insertion.
    for (const char* date : {"2025-03-01", "2026-01-10", "2025-12-24"})
        QVERIFY(store.insert(inout, {{"Gono", "00001"}, {"GDate", date}, {"Pay", 30000.0}}).ok());
    QVERIFY(store.insert(inout, {{"Gono", "00002"}, {"GDate", "2026-02-01"}}).ok());
    // The only Gomast2 row belongs to 00001, so following 00002 must leave that model empty.
    QVERIFY(store.insert(TableCatalogue::get("Gomast2"), {{"Gono", "00001"}, {"Name2", "강바다"}}).ok());
}

void TestTDm::everyModelPassesTheModelTester()
{
    TDm dm(m_data->db());
    QString error;
    // open can fill an error string, which QVERIFY2 prints on failure.
    QVERIFY2(dm.open(&error), qPrintable(error));
    for (const TableDef& table : TableCatalogue::tables()) {
        // model returns null for a table that has no grid, which the listed names below must get.
        CatalogueQueryModel* model = dm.model(table.name);
        // No catalogue grid shows the postal code book, the messages, the kept
        // takings, the reminders (the outbox window has a model of its own), the
        // formulas and photos (their windows read them through their core).
        if (QStringList{"Zipcode", "Emoticon", "DayTotal", "AlarmRule", "Outbox", "Formula", "ColorCategory",
                        "GoPhoto"}
                .contains(table.name)) {
            QVERIFY(!model);
            continue;
        }
        QVERIFY2(model, qPrintable(table.name));
        // The tester checks the model's invariants while it lives and reports through QtTest, so a
        // broken model fails this test.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model->columnCount(), table.fields.size());
    }
}

void TestTDm::detailsFollowTheCustomerNewestFirst()
{
    TDm dm(m_data->db());
    QVERIFY(dm.open());
    // Following a GoMast key reloads the detail models for that customer's Gono.
    dm.followMaster("GoMast", "00001");
    CatalogueQueryModel* visits = dm.DbInout();
    QCOMPARE(visits->rowCount(), 3);
    // Row 0 is the newest visit and row 2 the oldest, the reverse of date order.
    QCOMPARE(visits->rawValue(0, "GDate").toString(), QStringLiteral("2026-01-10"));
    QCOMPARE(visits->rawValue(2, "GDate").toString(), QStringLiteral("2025-03-01"));
    QCOMPARE(dm.DbGomast2()->rowCount(), 1);
    // No Sales rows were inserted, so this detail model is empty even when following a customer.
    QCOMPARE(dm.DbSales()->rowCount(), 0);

    dm.followMaster("GoMast", "00002");
    QCOMPARE(dm.DbInout()->rowCount(), 1);
    QCOMPARE(dm.DbGomast2()->rowCount(), 0);
}

void TestTDm::customersAreInNumberOrderWithCaptionsAndMoney()
{
    TDm dm(m_data->db());
    QVERIFY(dm.open());
    CatalogueQueryModel* customers = dm.DbGomast();
    QCOMPARE(customers->rawValue(0, "Gono").toString(), QStringLiteral("00001"));
    const int amount = customers->columnOf("Amount");
    QCOMPARE(customers->headerData(amount, Qt::Horizontal).toString(), QStringLiteral("매출금액"));
    QCOMPARE(customers->data(customers->index(0, amount)).toString(), QStringLiteral("-2,500"));
    // The display text is rounded to a whole number with thousands separators, so 1234567.5 shows
    // as 1,234,568, while rawValue keeps the stored 1234567.5.
    QCOMPARE(customers->data(customers->index(1, amount)).toString(), QStringLiteral("1,234,568"));
    QCOMPARE(customers->rawValue(1, "Amount").toDouble(), 1234567.5);
}

void TestTDm::photoFolderSitsBesideTheDataFolder_data()
{
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<QString>("photoFolder");
    // A final Data part, with or without a trailing separator and in any letter case, becomes
    // Images. A folder with no such part only gains a trailing separator.
    QTest::newRow("default") << "/opt/hanvara/Data/"
                             << "/opt/hanvara/Images/";
    QTest::newRow("no separator") << "/opt/hanvara/Data"
                                  << "/opt/hanvara/Images/";
    QTest::newRow("letter case kept elsewhere") << "/home/Kim/DATA"
                                                << "/home/Kim/Images/";
    QTest::newRow("no data part") << "/srv/salon"
                                  << "/srv/salon/";
}

void TestTDm::photoFolderSitsBesideTheDataFolder()
{
    QFETCH(QString, dataFolder);
    QFETCH(QString, photoFolder);
    // Each data row runs this slot once with its pair of folders.
    QCOMPARE(DerivePhotoFolder(dataFolder), photoFolder);
}

QTEST_GUILESS_MAIN(TestTDm)
#include "TestTDm.moc"
