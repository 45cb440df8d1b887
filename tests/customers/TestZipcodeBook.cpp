/*
 * Tests ZipcodeBook against a fresh scratch database for each test. The nearestDong rows store
 * each district twice and out of order, plus one row with no district, and then check which row
 * comes back. In these rows the book returns the first row, in district order, whose district is
 * not before the text, and it returns the last row when every district comes before the text.
 * Another test checks that an empty book gives no row, and one more adds, changes and removes a
 * row through the book.
 */
#include "customers/ZipcodeBook.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

class TestZipcodeBook : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test slot, so every test starts from an empty scratch database and a new
    // book.
    void init();
    // The book is reset before the database it was built on.
    void cleanup();

    void nearestDong_data();
    void nearestDong();
    void nearestDongInAnEmptyBookIsNothing();
    void addChangeAndRemoveOneRow();

private:
    // Adds a row with the given district and a fixed zipcode, and returns its number, or 0 when
    // the add fails.
    qint64 add(const QString& dong);

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<ZipcodeBook> m_book;
};

void TestZipcodeBook::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    m_book = std::make_unique<ZipcodeBook>(m_data->db());
}

void TestZipcodeBook::cleanup()
{
    m_book.reset();
    m_data.reset();
}

qint64 TestZipcodeBook::add(const QString& dong)
{
    const Result<qint64> num = m_book->add({{"Dong", dong}, {"Zipcode", "100-000"}});
    return num ? *num : 0;
}

void TestZipcodeBook::nearestDong_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dong"); // of the row found
    // Chooses between the two counters stored for that district: true means the earlier one, false
    // the later one.
    QTest::addColumn<bool>("firstStored"); // of two rows with that district

    QTest::newRow("exact") << QStringLiteral("서교동") << QStringLiteral("서교동") << true;
    QTest::newRow("beginning of a name") << QStringLiteral("서") << QStringLiteral("서교동") << true;
    // "상도동" sorts between "가락동" and "서교동", so the next district after it, "서교동", is found.
    QTest::newRow("between districts") << QStringLiteral("상도동") << QStringLiteral("서교동") << true;
    QTest::newRow("before every district") << QStringLiteral("가") << QStringLiteral("가락동") << true;
    // An empty text matches the row whose district is NULL, which comes first in district order.
    QTest::newRow("empty text finds a blank district") << QString() << QString() << true;
    // The last row in district order is the later of the two 합정동 rows.
    QTest::newRow("after every district") << QStringLiteral("힣") << QStringLiteral("합정동") << false;
}

void TestZipcodeBook::nearestDong()
{
    QFETCH(QString, text);
    QFETCH(QString, dong);
    QFETCH(bool, firstStored);
    // Stored out of order, each district twice, so that neither the counter
    // order nor a single row per district can pass for the district order;
    // one row without a district (NULL).
    QHash<QString, QList<qint64>> stored;
    for (const QString& d :
         {QStringLiteral("합정동"), QStringLiteral("서교동"), QStringLiteral("가락동"), QString(),
          QStringLiteral("합정동"), QStringLiteral("서교동"), QStringLiteral("가락동")})
        stored[d] << add(d);
    // Makes sure the empty QString was stored as NULL, so that the empty-text row really exercises
    // a NULL district.
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Zipcode\" WHERE \"Dong\" IS NULL").toInt(), 1);

    const Result<std::optional<qint64>> found = m_book->nearestDong(text);
    QVERIFY2(found, qPrintable(found.error()));
    QVERIFY(found->has_value());
    // When two rows share a district, the tie is broken by storage order; for "서교동" the first of
    // the two rows is expected.
    QCOMPARE(**found, stored.value(dong).at(firstStored ? 0 : 1));
}

void TestZipcodeBook::nearestDongInAnEmptyBookIsNothing()
{
    // A search on an empty table succeeds but holds no value, which is not the same as an error.
    const Result<std::optional<qint64>> found = m_book->nearestDong(QStringLiteral("서교동"));
    QVERIFY2(found, qPrintable(found.error()));
    QVERIFY(!found->has_value());
}

void TestZipcodeBook::addChangeAndRemoveOneRow()
{
    const qint64 kept = add(QStringLiteral("가락동"));
    const qint64 num = add(QStringLiteral("서교동"));
    QVERIFY(kept > 0 && num > 0);

    // A change writes only the fields it is given, so the zipcode set by add must stay "100-000".
    QVERIFY(m_book->change(num, {{"Dong", QStringLiteral("합정동")}, {"Ri", QStringLiteral("새마을")}}));
    const Result<QVariantMap> row = m_book->row(num);
    QVERIFY(row);
    QCOMPARE(row->value("Dong").toString(), QStringLiteral("합정동"));
    QCOMPARE(row->value("Ri").toString(), QStringLiteral("새마을"));
    QCOMPARE(row->value("Zipcode").toString(), QStringLiteral("100-000"));

    QVERIFY(m_book->remove(num));
    // Asking for a removed row still succeeds, but gives back an empty map.
    QVERIFY(m_book->row(num)->isEmpty());
    QCOMPARE(m_book->row(kept)->value("Dong").toString(), QStringLiteral("가락동"));
}

QTEST_GUILESS_MAIN(TestZipcodeBook)
#include "TestZipcodeBook.moc"
