/*
 * Checks CustomerSearch, which fills a ResultModel with customers whose number, name, phone or
 * family member name matches typed text. initTestCase runs once and stores three customers and
 * three family members that every slot then reads, so no slot may change them. Typed text is
 * cleaned by cleanText first. The tests check that the text stays a bound value, that each
 * condition searches its own column, and that a number is padded to the mask before lookup.
 */
#include "customers/CustomerSearch.h"
#include "data/ResultModel.h"
#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "support/ScratchDatabase.h"

#include <QSqlRecord>
#include <QtTest>

class TestCustomerSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanTextDropsBlanksAndApostrophes_data();
    void cleanTextDropsBlanksAndApostrophes();
    void partialTextFindsEveryMatch_data();
    void partialTextFindsEveryMatch();
    void familyNameListsEveryMemberWithItsCustomer();
    void numberIsWrittenWithTheMask_data();
    void numberIsWrittenWithTheMask();

private:
    // Built in initTestCase rather than init, so the rows last for the whole run.
    std::unique_ptr<ScratchDatabase> m_data;
};

void TestCustomerSearch::initTestCase()
{
    m_data = std::make_unique<ScratchDatabase>();
    RowStore store(m_data->db());
    const TableDef& customers = TableCatalogue::get("GoMast");
    store.insert(customers,
                 {{"Gono", "00001"},
                  {"Name", QStringLiteral("김민수")},
                  {"Tel", "02-123-5678"},
                  {"Hp", "010-1111-2222"}});
    store.insert(customers, {{"Gono", "00002"}, {"Name", QStringLiteral("이영희")}, {"Hp", "010-5678-2222"}});
    store.insert(customers, {{"Gono", "00007"}, {"Name", QStringLiteral("박철수")}, {"Hp", "011-345-5678"}});
    const TableDef& family = TableCatalogue::get("Gomast2");
    // Family members link to customers by Gono; 00007 has two, and only one of them matches the
    // family search.
    store.insert(family, {{"Gono", "00001"}, {"Name2", QStringLiteral("김하늘")}, {"Hp", "010-9"}});
    store.insert(family, {{"Gono", "00007"}, {"Name2", QStringLiteral("박하늘")}});
    store.insert(family, {{"Gono", "00007"}, {"Name2", QStringLiteral("박바다")}});
}

void TestCustomerSearch::cleanTextDropsBlanksAndApostrophes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cleaned");
    // Apostrophes are dropped wherever they are, but blanks only at the ends, as the inner spaces
    // kept in the last row show.
    QTest::newRow("blanks") << "  5678 "
                            << "5678";
    QTest::newRow("apostrophes inside") << "o'neil"
                                        << "oneil";
    QTest::newRow("only blanks and apostrophes") << " ' '' "
                                                 << "";
    QTest::newRow("injection attempt") << "' OR 1=1 --"
                                       << "OR 1=1 --";
}

void TestCustomerSearch::cleanTextDropsBlanksAndApostrophes()
{
    QFETCH(QString, typed);
    QFETCH(QString, cleaned);
    QCOMPARE(CustomerSearch::cleanText(typed), cleaned);
}

void TestCustomerSearch::partialTextFindsEveryMatch_data()
{
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("numbers");
    // A match may be anywhere in the field. 5678 sits in the middle of 00002's mobile and at the
    // end of 00007's, while 00001 has it only in its home number.
    QTest::newRow("mobile anywhere") << int(CustomerSearch::MobilePhone) << "5678"
                                     << QStringList{"00002", "00007"};
    QTest::newRow("home") << int(CustomerSearch::HomePhone) << "5678" << QStringList{"00001"};
    QTest::newRow("name part") << int(CustomerSearch::CustomerName) << QStringLiteral("수")
                               << QStringList{"00001", "00007"};
    QTest::newRow("nothing") << int(CustomerSearch::CustomerName) << QStringLiteral("최") << QStringList{};
    // The text is a value, never part of the statement.
    QTest::newRow("quote in text") << int(CustomerSearch::CustomerName) << "\" OR 1=1" << QStringList{};
}

void TestCustomerSearch::partialTextFindsEveryMatch()
{
    QFETCH(int, condition);
    QFETCH(QString, text);
    QFETCH(QStringList, numbers);
    ResultModel model;
    QVERIFY(CustomerSearch::findMatching(model, m_data->db(), CustomerSearch::Condition(condition), text));
    QStringList found;
    for (int row = 0; row < model.rowCount(); ++row)
        found << model.record(row).value("Gono").toString();
    QCOMPARE(found, numbers);
    // The column layout, Name at 1 and Tel2 at 4, must hold even when no row matches.
    QCOMPARE(model.record().fieldName(1), QStringLiteral("Name"));
    QCOMPARE(model.record().fieldName(4), QStringLiteral("Tel2"));
}

void TestCustomerSearch::familyNameListsEveryMemberWithItsCustomer()
{
    ResultModel model;
    QVERIFY(CustomerSearch::findMatching(model, m_data->db(), CustomerSearch::FamilyName,
                                         QStringLiteral("하늘")));
    // 김하늘 and 박하늘 contain the text and 박바다 does not, so row 0 belongs to 00001 and row 1 to 00007.
    QCOMPARE(model.rowCount(), 2);
    const QSqlRecord second = model.record(1);
    QCOMPARE(second.value("Gono").toString(), QStringLiteral("00007"));
    QCOMPARE(second.value("Name").toString(), QStringLiteral("박철수"));
    QCOMPARE(second.value("Name2").toString(), QStringLiteral("박하늘"));
    QCOMPARE(model.record(0).value("Hp").toString(), QStringLiteral("010-9")); // the member's mobile
    // customerNoColumn holds the customer's row counter, which leads back to the GoMast row and
    // not to the family row.
    const qint64 customerNo = second.value(CustomerSearch::customerNoColumn).toLongLong();
    QCOMPARE(m_data->scalar("SELECT \"Gono\" FROM \"GoMast\" WHERE \"No\" = ?", {customerNo}).toString(),
             QStringLiteral("00007"));
}

void TestCustomerSearch::numberIsWrittenWithTheMask_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("readEnd");
    QTest::addColumn<int>("outcome");
    // The digits are padded to readEnd characters. So 7 becomes 00007 and is found, while width 6
    // gives 000007, which no row has. A letter or a decimal point makes the text not a number.
    QTest::newRow("7 with five digits") << "7" << 5 << int(CustomerSearch::NumberLookup::Found);
    QTest::newRow("leading zeros typed") << "0002" << 5 << int(CustomerSearch::NumberLookup::Found);
    QTest::newRow("absent") << "8" << 5 << int(CustomerSearch::NumberLookup::NotFound);
    QTest::newRow("other width") << "7" << 6 << int(CustomerSearch::NumberLookup::NotFound);
    QTest::newRow("letter") << "7a" << 5 << int(CustomerSearch::NumberLookup::NotANumber);
    QTest::newRow("fraction") << "7.0" << 5 << int(CustomerSearch::NumberLookup::NotANumber);
}

void TestCustomerSearch::numberIsWrittenWithTheMask()
{
    QFETCH(QString, text);
    QFETCH(int, readEnd);
    QFETCH(int, outcome);
    const CustomerSearch::NumberLookup found = CustomerSearch::findByNumber(m_data->db(), text, readEnd);
    QCOMPARE(int(found.outcome), outcome);
    // Only a found result carries a customerNo. It must lead to the row whose Gono is the cleaned
    // text padded to five, so "0002" gives 00002.
    if (found.outcome == CustomerSearch::NumberLookup::Found) {
        QCOMPARE(
            m_data->scalar("SELECT \"Gono\" FROM \"GoMast\" WHERE \"No\" = ?", {found.customerNo}).toString(),
            CustomerSearch::cleanText(text).rightJustified(5, '0'));
    }
}

QTEST_GUILESS_MAIN(TestCustomerSearch)
#include "TestCustomerSearch.moc"
