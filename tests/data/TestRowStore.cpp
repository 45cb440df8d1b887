/*
 * Tests RowStore's insert, update and remove on TableCatalogue tables in a scratch database. Text
 * is cut to each field's byte width without splitting a syllable, floats are stored as given,
 * updates and removals touch only rows matching the key, and field names outside the catalogue are
 * refused. A Transaction that ends without commit leaves none of its inserts behind.
 */
#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

class TestRowStore : public QObject
{
    Q_OBJECT

private slots:
    void textIsCutAtFieldBytes_data();
    void textIsCutAtFieldBytes();
    void floatsAreStoredUnrounded();
    void updateAndRemoveByKey();
    void unknownFieldIsRefused();
    void rolledBackTransactionLeavesNothing();
};

void TestRowStore::textIsCutAtFieldBytes_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");
    // Gono is 8 bytes wide in GoMast but at least 10 in Inout, so the same ten digits are cut in
    // one table and stored whole in the other.
    QTest::newRow("number cut to 8 in GoMast") << "GoMast"
                                               << "Gono"
                                               << "1234567890"
                                               << "12345678";
    QTest::newRow("same number whole in Inout") << "Inout"
                                                << "Gono"
                                                << "1234567890"
                                                << "1234567890";
    // 8 bytes hold four syllables; "홍길동입니다" is twelve.
    QTest::newRow("hangul on a boundary") << "GoMast"
                                          << "Gono"
                                          << "홍길동입니다"
                                          << "홍길동입";
    // The fifth syllable would start at byte 8 and end at 9: it is left out whole.
    QTest::newRow("never half a syllable") << "GoMast"
                                           << "Gono"
                                           << "A홍길동입"
                                           << "A홍길동";
    // The single syllable fills bEm's width exactly and is stored unchanged.
    QTest::newRow("fits exactly") << "GoMast"
                                  << "bEm"
                                  << "음"
                                  << "음";
}

void TestRowStore::textIsCutAtFieldBytes()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, stored);
    ScratchDatabase data;
    QVERIFY(data.isOpen());
    RowStore store(data.db());
    // insert takes a field-to-value map and returns the new row's No, which the check below uses
    // to read back that very row.
    const Result<qint64> id = store.insert(TableCatalogue::get(table), {{field, value}});
    QVERIFY2(id.ok(), qPrintable(id.error()));
    QCOMPARE(
        data.scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"No\" = ?").arg(field, table), {*id})
            .toString(),
        stored);
}

void TestRowStore::floatsAreStoredUnrounded()
{
    ScratchDatabase data;
    RowStore store(data.db());
    const Result<qint64> id
        = store.insert(TableCatalogue::get("Inout"), {{"Pay", 12345.0}, {"Point", 617.25}});
    QVERIFY(id.ok());
    // 617.25 must read back exactly, neither rounded to a whole number nor to fewer decimals.
    QCOMPARE(data.scalar("SELECT \"Point\" FROM \"Inout\" WHERE \"No\" = ?", {*id}).toDouble(), 617.25);
}

void TestRowStore::updateAndRemoveByKey()
{
    ScratchDatabase data;
    RowStore store(data.db());
    const TableDef& gomast = TableCatalogue::get("GoMast");
    QVERIFY(store.insert(gomast, {{"Gono", "00001"}, {"Name", "김민지"}}).ok());
    QVERIFY(store.insert(gomast, {{"Gono", "00002"}, {"Name", "이서연"}}).ok());

    // The key and field names are given in another case ("gono", "name") and still match; only the
    // 00002 row changes, so the count is 1, and the 00001 row keeps its name.
    const Result<int> changed
        = store.update(gomast, "gono", "00002", {{"name", "이서윤"}, {"Amount", 1851.75}});
    QVERIFY2(changed.ok(), qPrintable(changed.error()));
    QCOMPARE(*changed, 1);
    QCOMPARE(data.scalar("SELECT \"Name\" FROM \"GoMast\" WHERE \"Gono\" = '00002'").toString(),
             QStringLiteral("이서윤"));
    QCOMPARE(data.scalar("SELECT \"Name\" FROM \"GoMast\" WHERE \"Gono\" = '00001'").toString(),
             QStringLiteral("김민지"));

    // remove returns the number of rows it deleted: one of the two, leaving one in the table.
    QCOMPARE(*store.remove(gomast, "Gono", "00001"), 1);
    QCOMPARE(data.scalar("SELECT COUNT(*) FROM \"GoMast\"").toInt(), 1);
}

void TestRowStore::unknownFieldIsRefused()
{
    ScratchDatabase data;
    RowStore store(data.db());
    // "Nmae" is not a GoMast field, so the whole insert is refused rather than stored without it.
    QVERIFY(!store.insert(TableCatalogue::get("GoMast"), {{"Gono", "1"}, {"Nmae", "x"}}).ok());
    // A key name carrying a quote and SQL text is not a field of the table either, so the update
    // is refused before it touches any row.
    QVERIFY(!store.update(TableCatalogue::get("GoMast"), "Gono\" OR 1=1 --", "1", {{"Name", "x"}}).ok());
    // Neither refused call left a row behind.
    QCOMPARE(data.scalar("SELECT COUNT(*) FROM \"GoMast\"").toInt(), 0);
}

void TestRowStore::rolledBackTransactionLeavesNothing()
{
    ScratchDatabase data;
    RowStore store(data.db());
    {
        Transaction transaction(data.db());
        QVERIFY(transaction.isActive());
        QVERIFY(store.insert(TableCatalogue::get("GoMast"), {{"Gono", "00001"}}).ok());
        QVERIFY(store.insert(TableCatalogue::get("Inout"), {{"Gono", "00001"}}).ok());
    }
    QCOMPARE(data.scalar("SELECT COUNT(*) FROM \"GoMast\"").toInt(), 0);
    QCOMPARE(data.scalar("SELECT COUNT(*) FROM \"Inout\"").toInt(), 0);
}

QTEST_GUILESS_MAIN(TestRowStore)
#include "TestRowStore.moc"
