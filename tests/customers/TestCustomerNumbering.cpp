/*
 * Checks the rules of CustomerNumbering: how typed text becomes a lookup key, how the next free
 * number is chosen from the stored rows, how a number is zero-padded, and which fields a new
 * customer starts with. Only nextNumber needs a ScratchDatabase; the other slots call static
 * functions directly.
 */
#include "customers/CustomerNumbering.h"
#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

class TestCustomerNumbering : public QObject
{
    Q_OBJECT

private slots:
    void lookupKeys_data();
    void lookupKeys();
    void nextNumber_data();
    void nextNumber();
    void maskWidths_data();
    void maskWidths();
    void newCustomerDefaults();
};

void TestCustomerNumbering::lookupKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("key");
    // start counts from 1 and length caps the part taken. "7654321" from 3 for 5 gives "54321",
    // and "123456" from 4 gives only "456". The result is padded on the left to five characters
    // whatever the length, so "123" with length 6 gives "00123".
    QTest::newRow("short number padded to five") << "12" << 1 << 5 << "00012";
    QTest::newRow("part of a card number") << "7654321" << 3 << 5 << "54321";
    QTest::newRow("padding stays five for width six") << "123" << 1 << 6 << "00123";
    QTest::newRow("text ends early") << "123456" << 4 << 5 << "456";
    QTest::newRow("five digits unchanged") << "00042" << 1 << 5 << "00042";
}

void TestCustomerNumbering::lookupKeys()
{
    QFETCH(QString, typed);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, key);
    QCOMPARE(CustomerNumbering::lookupKey(typed, start, length), key);
}

void TestCustomerNumbering::nextNumber_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("next");
    // The next number is the largest stored value read as a number, plus one, written at the given
    // width. {00001, 00042} gives 43 and so "00043", and a gap such as 00002 is never filled.
    QTest::newRow("empty register") << QStringList{} << 5 << "00001";
    QTest::newRow("after 00042") << QStringList{"00001", "00042"} << 5 << "00043";
    QTest::newRow("gap not reused") << QStringList{"00001", "00003"} << 5 << "00004";
    // Text order puts "00099" after "000100"; the number order does not.
    QTest::newRow("widths mixed after a change") << QStringList{"00099", "000100"} << 6 << "000101";
    // "ABC" does not parse as a number, so only 7 counts and the result is 8 at width five.
    QTest::newRow("numbers that are not numbers are passed over")
        << QStringList{"00007", "ABC"} << 5 << "00008";
}

void TestCustomerNumbering::nextNumber()
{
    QFETCH(QStringList, existing);
    QFETCH(int, width);
    QFETCH(QString, next);
    ScratchDatabase data;
    RowStore store(data.db());
    for (const QString& gono : existing)
        QVERIFY(store.insert(TableCatalogue::get("GoMast"), {{"Gono", gono}}).ok());
    const Result<QString> number = CustomerNumbering::nextNumber(data.db(), width);
    QVERIFY(number.ok());
    QCOMPARE(*number, next);
}

void TestCustomerNumbering::maskWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    // Zero padding applies only for widths 1 to 18; outside that range 43 is written without
    // zeros.
    QTest::newRow("five") << 5 << "00043";
    QTest::newRow("eighteen") << 18 << "000000000000000043";
    QTest::newRow("no mask below one") << 0 << "43";
    QTest::newRow("no mask above eighteen") << 19 << "43";
}

void TestCustomerNumbering::maskWidths()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    QCOMPARE(CustomerNumbering::formatNumber(43, width), text);
}

void TestCustomerNumbering::newCustomerDefaults()
{
    // The day is passed in so the registry and last visit fields can be checked against a fixed
    // date. The visit count starts at 1 and cnt10 at 0.
    const QVariantMap row = CustomerNumbering::newCustomerDefaults("00007", "한소희", QDate(2026, 12, 15));
    QCOMPARE(row.value("gLevel").toString(), QStringLiteral("실버"));
    QCOMPARE(row.value("Incount").toDouble(), 1.0);
    QCOMPARE(row.value("RegistryDay").toString(), QStringLiteral("2026-12-15"));
    QCOMPARE(row.value("LastVisit").toString(), QStringLiteral("2026-12-15"));
    QCOMPARE(row.value("Dmyn").toString(), QStringLiteral("허용"));
    QCOMPARE(row.value("cnt10").toInt(), 0);
}

QTEST_GUILESS_MAIN(TestCustomerNumbering)
#include "TestCustomerNumbering.moc"
