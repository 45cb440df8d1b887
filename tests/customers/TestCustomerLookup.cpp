/*
 * Checks that CustomerLookup maps a typed customer number to the row counter of the matching
 * customer table row, once for each engine that addEngines lists. Each test builds its own
 * ScratchDatabase, fills rows through RowStore and then calls counterOf. That Result is ok with -1
 * when no row matches, and not ok only when the store cannot be read. One test runs a lookup after
 * the connection has been closed and opened again under the same name.
 */
#include "customers/CustomerLookup.h"
#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

using Engine = CustomerLookup::Engine;
// QFETCH can only read a column whose type the meta-type system knows, so the enum needs this
// declaration.
Q_DECLARE_METATYPE(CustomerLookup::Engine)

class TestCustomerLookup : public QObject
{
    Q_OBJECT

private slots:
    void findsByNumber_data();
    void findsByNumber();
    void connectionOpenedAgain_data();
    void connectionOpenedAgain();
    void unreadableStoreIsAFailure_data();
    void unreadableStoreIsAFailure();

private:
    static void addEngines();
};

// Every _data slot calls this, so each test runs once per engine; the row names only label the
// test output.
void TestCustomerLookup::addEngines()
{
    QTest::addColumn<Engine>("engine");
    QTest::newRow("sqlite handle") << Engine::Native;
    QTest::newRow("qt sql") << Engine::QtSql;
}

void TestCustomerLookup::findsByNumber_data()
{
    addEngines();
}

void TestCustomerLookup::findsByNumber()
{
    QFETCH(Engine, engine);
    ScratchDatabase data;
    RowStore store(data.db());
    const TableDef& customers = TableCatalogue::get("GoMast");
    QList<qint64> counters;
    // The counters are kept in insert order so the cases below can name them by index.
    for (const char* number : {"00001", "00002", "한10", "0001"})
        counters << *store.insert(customers, {{"Gono", number}, {"Name", "손님"}});
    CustomerLookup lookup(data.db(), engine);
    // Only an exact text match counts. "1" and "000010" are not read as numbers, a trailing blank
    // is not trimmed, and empty text matches nothing; each of these gives -1 with an ok Result.
    const QList<std::pair<QString, qint64>> cases{{"00001", counters[0]},
                                                  {"00002", counters[1]},
                                                  {"한10", counters[2]},
                                                  {"0001", counters[3]},
                                                  {"1", -1},
                                                  {"000010", -1},
                                                  {"", -1},
                                                  {"00001 ", -1}};
    // Twice: the kept statement gives the same answers on its next runs.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [number, expected] : cases) {
            const Result<qint64> found = lookup.counterOf(number);
            QVERIFY2(found.ok(), qPrintable(found.error()));
            QCOMPARE(*found, expected);
        }
    }
}

void TestCustomerLookup::connectionOpenedAgain_data()
{
    addEngines();
}

void TestCustomerLookup::connectionOpenedAgain()
{
    // A restore closes the connection and opens the replaced file under the
    // same name: nothing prepared on the old handle may be used.
    QFETCH(Engine, engine);
    ScratchDatabase data;
    const TableDef& customers = TableCatalogue::get("GoMast");
    // The first lookup runs on the old handle, before the close, so something has been prepared on
    // it.
    const qint64 first = *RowStore(data.db()).insert(customers, {{"Gono", "00001"}});
    QCOMPARE(*CustomerLookup(data.db(), engine).counterOf("00001"), first);
    data.store().close();
    QVERIFY(data.store().openSqlite(data.home().path()).ok());
    // The row is removed and stored again so that the expected counter is read back from the
    // reopened file.
    RowStore(data.db()).remove(customers, "No", first);
    const qint64 again = *RowStore(data.db()).insert(customers, {{"Gono", "00001"}});
    const Result<qint64> found = CustomerLookup(data.db(), engine).counterOf("00001");
    QVERIFY2(found.ok(), qPrintable(found.error()));
    QCOMPARE(*found, again);
}

void TestCustomerLookup::unreadableStoreIsAFailure_data()
{
    addEngines();
}

void TestCustomerLookup::unreadableStoreIsAFailure()
{
    QFETCH(Engine, engine);
    ScratchDatabase data;
    // With the table gone, the lookup must report an error rather than the -1 that means no match.
    QVERIFY(data.exec("DROP TABLE \"GoMast\""));
    const Result<qint64> found = CustomerLookup(data.db(), engine).counterOf("00001");
    QVERIFY(!found.ok());
    QVERIFY(!found.error().isEmpty());
}

QTEST_GUILESS_MAIN(TestCustomerLookup)
#include "TestCustomerLookup.moc"
