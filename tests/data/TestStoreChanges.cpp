/*
 * Checks how writes made through a row store are announced. The StoreChanges singleton's
 * tablesWritten signal carries a connection name and a list of table names, and a data module
 * turns it into its own tablesChanged signal. Inside a transaction nothing is announced until
 * commit, which announces once and names each changed table once, even GoMast, which is written
 * twice. A rollback announces nothing and drops what it gathered. Outside a transaction, each
 * statement that changed a row is announced at once.
 */
#include "data/RowStore.h"
#include "data/StoreChanges.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"
#include "support/ScratchDatabase.h"

#include <QSignalSpy>
#include <QtTest>

// Every write of the core reaches the data module once per commit, with all
// the tables it changed, and nothing of a rolled-back one.
class TestStoreChanges : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void commitAnnouncesOnceWithEveryTable();
    void rollbackAnnouncesNothing();
    void writeOutsideATransactionIsAnnouncedAtOnce();
    void dataModuleRereadsWhatItsStoreWrote();

private:
    qint64 addCustomer(RowStore& store, const QString& gono);

    std::unique_ptr<ScratchDatabase> m_data;
};

// Runs before every test slot, so each test starts on a fresh, empty scratch store.
void TestStoreChanges::init()
{
    m_data.reset(); // one connection of that name at a time
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
}

// Returns the new row's counter from the insert's Result, or -1 when the insert failed, so callers
// check the value with > 0.
qint64 TestStoreChanges::addCustomer(RowStore& store, const QString& gono)
{
    const Result<qint64> no
        = store.insert(TableCatalogue::get("GoMast"), {{"Gono", gono}, {"Name", "강하늘"}});
    return no ? *no : -1;
}

void TestStoreChanges::commitAnnouncesOnceWithEveryTable()
{
    // The spy is attached before any write, so every announcement made in this test is counted.
    QSignalSpy told(&StoreChanges::instance(), &StoreChanges::tablesWritten);
    RowStore store(m_data->db());
    Transaction transaction(m_data->db());
    QVERIFY(transaction.isActive());
    const qint64 no = addCustomer(store, "00001");
    QVERIFY(no > 0);
    QVERIFY(store
                .insert(TableCatalogue::get("Inout"),
                        {{"Gono", "00001"}, {"Gjong", "시술"}, {"GDate", "2026-12-01"}})
                .ok());
    QVERIFY(store.update(TableCatalogue::get("GoMast"), "No", no, {{"Name", "최유진"}}).ok());
    // Three successful writes inside the open transaction have announced nothing yet.
    QCOMPARE(told.count(), 0);

    QVERIFY(transaction.commit().ok());
    QCOMPARE(told.count(), 1);
    // The first argument is the connection name, which lets a listener tell writes to its own
    // database from writes to others.
    QCOMPARE(told.at(0).at(0).toString(), m_data->db().connectionName());
    // A treatment also adds to the kept daily takings in the same transaction.
    QCOMPARE(told.at(0).at(1).toStringList(), QStringList({"GoMast", "Inout", "DayTotal"}));
}

void TestStoreChanges::rollbackAnnouncesNothing()
{
    QSignalSpy told(&StoreChanges::instance(), &StoreChanges::tablesWritten);
    RowStore store(m_data->db());
    {
        // The transaction leaves scope at the closing brace without a commit, so the insert is
        // undone, as the zero row count below shows.
        Transaction transaction(m_data->db());
        QVERIFY(addCustomer(store, "00001") > 0);
    }
    QCOMPARE(told.count(), 0);
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"GoMast\"").toInt(), 0);

    // What the rolled-back transaction gathered is not told with a later write.
    QVERIFY(store.insert(TableCatalogue::get("Damdang"), {{"Code", "01"}, {"Name", "김민지"}}).ok());
    QCOMPARE(told.count(), 1);
    // Only Damdang is listed; the GoMast insert from the rolled-back transaction is not carried
    // over.
    QCOMPARE(told.at(0).at(1).toStringList(), QStringList({"Damdang"}));
}

void TestStoreChanges::writeOutsideATransactionIsAnnouncedAtOnce()
{
    RowStore store(m_data->db());
    const qint64 no = addCustomer(store, "00001");
    // The spy is created after addCustomer, so that first insert is not counted.
    QSignalSpy told(&StoreChanges::instance(), &StoreChanges::tablesWritten);
    const TableDef& gomast = TableCatalogue::get("GoMast");
    QVERIFY(store.update(gomast, "No", no, {{"Name", "최유진"}}).ok());
    QCOMPARE(told.count(), 1);
    // A statement that changed no row changed no table.
    QVERIFY(store.update(gomast, "No", no + 100, {{"Name", "최유진"}}).ok());
    QVERIFY(store.remove(gomast, "No", no + 100).ok());
    // The update and the remove aimed at no + 100 match no row, so the count stays at 1.
    QCOMPARE(told.count(), 1);
    QVERIFY(store.remove(gomast, "No", no).ok());
    QCOMPARE(told.count(), 2);
}

void TestStoreChanges::dataModuleRereadsWhatItsStoreWrote()
{
    TDm dm(m_data->db());
    QVERIFY(dm.open());
    // The spy is on the data module's own signal, not on the StoreChanges singleton.
    QSignalSpy changed(&dm, &TDm::tablesChanged);
    RowStore store(m_data->db());
    {
        Transaction transaction(m_data->db());
        QVERIFY(addCustomer(store, "00001") > 0);
        QVERIFY(addCustomer(store, "00002") > 0);
        QVERIFY(transaction.commit().ok());
    }
    // Two inserts committed in one transaction give a single tablesChanged that lists GoMast once.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toStringList(), QStringList({"GoMast"}));
    // A count of 2 shows the module read GoMast again after the change was announced.
    QCOMPARE(dm.DbGomast()->rowCount(), 2);

    // Another store's writes are not this data module's changes.
    ScratchDatabase other(QStringLiteral("other"));
    // This second scratch database is opened under the connection name "other", which is not the
    // name of dm's connection.
    RowStore otherStore(other.db());
    QVERIFY(addCustomer(otherStore, "00003") > 0);
    // Neither the signal count nor the row count moves, so dm ignored the write to the other
    // connection.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(dm.DbGomast()->rowCount(), 2);
}

QTEST_GUILESS_MAIN(TestStoreChanges)
#include "TestStoreChanges.moc"
