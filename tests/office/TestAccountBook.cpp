/*
 * Checks the account book against a fresh scratch database for each test. Rows are stored with
 * AccountBook::save, which leaves their balance alone, and then rebuildBalances, saveAndRebuild,
 * remove or deletePeriod sets the running balance (Janpay). That balance runs over the whole book
 * in order of day and then of Num. Balances are read back in Num order, so expected lists follow
 * the order rows were added, not book order. The static helpers for typed amounts, week ranges and
 * title codes are checked without stored data.
 */
#include "common/Clock.h"
#include "office/AccountBook.h"
#include "office/AccountTitles.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

namespace {

// Builds an unsaved row for one day and amount pair; every row shares one title name and
// description, and Num and Janpay keep whatever AccountRow starts them with.
AccountRow entry(const char* day, double income, double expense, const char* code = "0001")
{
    AccountRow row;
    row.GDate = QLatin1String(day);
    row.GaejungCode = QLatin1String(code);
    row.GaejungName = QStringLiteral("매출");
    row.InOutText = QStringLiteral("내용");
    row.Inpay = income;
    row.Outpay = expense;
    return row;
}

} // namespace

class TestAccountBook : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void balancesRunOverTheBookByDayThenEntry();
    void periodTotalsAreThePeriodsOnly();
    void failedRebuildLeavesTheOldBalances();
    void savedRowKeepsItsBalanceUntilRebuilt();
    void removeRebuilds();
    void deletePeriodKeepsTheBalance();
    void deletingAnEmptyPeriodStoresEmptySums();
    void amounts_data();
    void amounts();
    void weekRunsMondayToSunday();
    void titleCodes();
    void typedCodeMovesToTheNearestTitle_data();
    void typedCodeMovesToTheNearestTitle();

private:
    qint64 add(const AccountRow& row);
    QList<double> balancesByNum() const;

    std::unique_ptr<ScratchDatabase> m_data;
};

void TestAccountBook::init()
{
    // A new scratch database per test means Num starts over, so the "Num 1", "Num 2" notes below
    // count from the first row each test adds.
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
}

void TestAccountBook::cleanup()
{
    m_data.reset();
}

qint64 TestAccountBook::add(const AccountRow& row)
{
    // save only stores the row, so its Janpay stays as given until something rebuilds the
    // balances.
    const Result<qint64> stored = AccountBook(m_data->db()).save(row);
    // A failed save warns and returns 0 instead of stopping the test; the failure then shows in
    // the balance or row comparisons that follow.
    if (!stored)
        qWarning() << stored.error();
    return stored ? *stored : 0;
}

QList<double> TestAccountBook::balancesByNum() const
{
    // Num order is insertion order, not book order, so each position in the list belongs to one
    // add() call.
    return m_data->numbers("SELECT \"Janpay\" FROM \"Account\" ORDER BY \"Num\"");
}

void TestAccountBook::balancesRunOverTheBookByDayThenEntry()
{
    AccountBook book(m_data->db());
    QVERIFY(book.rebuildBalances()); // an empty book is left alone
    add(entry("2026-03-02", 10000, 0)); // Num 1
    add(entry("2026-03-01", 5000, 0)); // Num 2, first by day
    add(entry("2026-03-02", 0, 3000)); // Num 3, same day as 1: after it
    add(entry("2026-02-28", 0, 500)); // Num 4, first of all
    QList<int> reported;
    QVERIFY(book.rebuildBalances([&reported](int done, int total) { reported << done << total; }));
    // Book order is Num 4, 2, 1, 3: -500, then -500+5000=4500, then 4500+10000=14500, then
    // 14500-3000=11500, listed here by Num.
    QCOMPARE(balancesByNum(), (QList<double>{14500, 4500, 11500, -500}));
    // The list holds exactly one pair, so progress is reported once, with done equal to total.
    QCOMPARE(reported, (QList<int>{4, 4}));

    // Both ends of the range are included and rows come in book order; the last balance still
    // counts the 02-28 row that lies before the range.
    const Result<QList<AccountRow>> rows = book.list("2026-03-01", "2026-03-02");
    QVERIFY(rows);
    QCOMPARE(rows->size(), 3);
    QCOMPARE(rows->at(0).Num, 2);
    QCOMPARE(rows->at(1).Num, 1);
    QCOMPARE(rows->at(2).Num, 3);
    QCOMPARE(rows->at(2).Janpay, 11500.0);
}

void TestAccountBook::periodTotalsAreThePeriodsOnly()
{
    add(entry("2026-03-01", 100000, 0));
    add(entry("2026-03-09", 20000, 5000));
    add(entry("2026-03-10", 0, 2500));
    AccountBook book(m_data->db());
    QVERIFY(book.rebuildBalances());
    const Result<QList<AccountRow>> week = book.list("2026-03-09", "2026-03-15");
    QVERIFY(week);
    const AccountTotals totals = AccountBook::totals(*week);
    // Only the 03-09 and 03-10 rows fall in the week: income 20000, expense 5000+2500=7500.
    QCOMPARE(totals.rows, 2);
    QCOMPARE(totals.income, 20000.0);
    QCOMPARE(totals.expense, 7500.0);
    QCOMPARE(totals.difference(), 12500.0);
    // 100000 + 20000 - 5000 - 2500: the balance includes the 03-01 row outside the week, while
    // totals() does not.
    QCOMPARE(week->last().Janpay, 112500.0); // the whole book's balance
}

void TestAccountBook::failedRebuildLeavesTheOldBalances()
{
    // Enough rows for balances written in blocks and one by one.
    const int rows = 150;
    for (int i = 0; i < rows; ++i)
        add(entry(i % 2 ? "2026-03-02" : "2026-03-01", 1000, 0));
    AccountBook book(m_data->db());
    QVERIFY(book.rebuildBalances());
    const QList<double> before = balancesByNum();
    QCOMPARE(before.at(0), 1000.0);
    // Index 1 is Num 2, the first 03-02 row, after 75 rows of 1000 and its own 1000.
    QCOMPARE(before.at(1), 76000.0); // the first row of the second day
    QCOMPARE(before.at(rows - 2), 75000.0);
    QCOMPARE(before.at(rows - 1), 150000.0);
    // Every balance is stale now; a write in the second block fails.
    QVERIFY(m_data->exec("UPDATE \"Account\" SET \"Inpay\" = 2000"));
    // Num 100 is a 03-02 row, the 125th in book order, so the rebuild writes many balances before
    // this one fails.
    QVERIFY(m_data->refuse("fail_one", "UPDATE OF \"Janpay\"", "Account", "NEW.\"Num\" = 100", "disk gone"));
    const Status rebuilt = book.rebuildBalances();
    QVERIFY(!rebuilt);
    QVERIFY(rebuilt.error().contains("disk gone"));
    // Even the balances written before the refused one are back to their old values, so the
    // rebuild is all or nothing.
    QCOMPARE(balancesByNum(), before);

    QVERIFY(m_data->allow("fail_one", "Account"));
    QVERIFY(book.rebuildBalances());
    const QList<double> after = balancesByNum();
    for (int i = 0; i < rows; ++i)
        QCOMPARE(after.at(i), 2 * before.at(i));
}

void TestAccountBook::savedRowKeepsItsBalanceUntilRebuilt()
{
    AccountBook book(m_data->db());
    QVERIFY(book.saveAndRebuild(entry("2026-03-01", 7000, 0)));
    add(entry("2026-03-02", 3000, 0)); // as "계속F8" stores it
    // The second row was stored with save alone, so it still holds 0 and not 10000.
    QCOMPARE(balancesByNum(), (QList<double>{7000, 0}));
    // find returns a result holding an optional row, hence the double dereference; Num 1 is the
    // row saved first.
    AccountRow edited = **book.find(1);
    edited.Outpay = 1000;
    QVERIFY(book.saveAndRebuild(edited));
    // Saving the edit rebuilds the whole book: 7000-1000=6000, then 6000+3000=9000, which also
    // fixes the row saved without a rebuild.
    QCOMPARE(balancesByNum(), (QList<double>{6000, 9000}));
    // A missing Num is not an error: the result succeeds with an empty optional.
    QVERIFY(!book.find(99).value().has_value());
}

void TestAccountBook::removeRebuilds()
{
    add(entry("2026-03-01", 7000, 0));
    add(entry("2026-03-02", 3000, 0));
    AccountBook book(m_data->db());
    QVERIFY(book.remove(1));
    // The remaining row had 0 from add(); the 3000 shows that remove rebuilt the balances.
    QCOMPARE(balancesByNum(), (QList<double>{3000}));
    QVERIFY(book.remove(42)); // gone already: nothing changes
    QCOMPARE(balancesByNum(), (QList<double>{3000}));
}

void TestAccountBook::deletePeriodKeepsTheBalance()
{
    add(entry("2026-02-27", 1000, 0));
    add(entry("2026-03-02", 50000, 0));
    add(entry("2026-03-03", 0, 20000));
    add(entry("2026-03-05", 0, 4000)); // after the period, before today
    add(entry("2026-03-20", 2000, 0)); // after today's summary row
    AccountBook book(m_data->db());
    QVERIFY(book.rebuildBalances());
    // Before the deletion the balances are 1000, 51000, 31000, 27000 and 29000.
    const double finalBefore = balancesByNum().last();

    // The rows dated 03-02 and 03-03 lie in the period and are replaced by one summary row dated
    // on the given day, carrying their summed income and expense.
    const Result<AccountRow> summary = book.deletePeriod("2026-03-01", "2026-03-04", QDate(2026, 3, 10));
    QVERIFY2(summary, qPrintable(summary.error()));
    QCOMPARE(summary->GDate, QStringLiteral("2026-03-10"));
    QCOMPARE(summary->GaejungCode, QStringLiteral("0000"));
    QCOMPARE(summary->GaejungName, QStringLiteral("자료삭제"));
    QCOMPARE(summary->InOutText, QStringLiteral("2026-03-01~2026-03-04"));
    QCOMPARE(summary->Inpay, 50000.0);
    QCOMPARE(summary->Outpay, 20000.0);

    const QList<AccountRow> rows = *book.list("2026-01-01", "2026-12-31");
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(1).GDate, QStringLiteral("2026-03-05"));
    // The 03-05 row now sits between the deletion and the summary row, so it loses the period's
    // net 30000: 1000-4000=-3000.
    QCOMPARE(rows.at(1).Janpay, 1000.0 - 4000); // without the deleted amounts
    QCOMPARE(rows.at(2).Num, summary->Num);
    // On the summary's day the net 30000 is back: -3000+30000=27000, the same as the 03-05 balance
    // before the deletion.
    QCOMPARE(rows.at(2).Janpay, 1000.0 + 50000 - 20000 - 4000); // as before the deletion
    QCOMPARE(rows.at(3).Janpay, finalBefore);
}

void TestAccountBook::deletingAnEmptyPeriodStoresEmptySums()
{
    add(entry("2026-03-02", 5000, 0));
    AccountBook book(m_data->db());
    const Result<AccountRow> summary = book.deletePeriod("2025-01-01", "2025-01-31", QDate(2026, 3, 10));
    QVERIFY(summary);
    // Even with no rows in the period a summary row is added, so the count goes from 1 to 2.
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Account\"").toInt(), 2);
    // An empty period stores NULL sums rather than zeros.
    QVERIFY(m_data->scalar("SELECT \"Inpay\" FROM \"Account\" WHERE \"GaejungCode\" = '0000'").isNull());
    QVERIFY(m_data->scalar("SELECT \"Outpay\" FROM \"Account\" WHERE \"GaejungCode\" = '0000'").isNull());
    // The summary's balance carries the only other row's 5000, which comes before 03-10 in book
    // order.
    QCOMPARE(summary->Janpay, 5000.0);
}

void TestAccountBook::amounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("value");
    // Group separators are dropped, an empty entry counts as zero, and letters, exponents or a
    // second point are refused with one shared message.
    QTest::newRow("grouped") << "12,500" << true << 12500.0;
    QTest::newRow("empty") << "" << true << 0.0;
    QTest::newRow("decimals") << "0.5" << true << 0.5;
    QTest::newRow("letters") << "만원" << false << 0.0;
    QTest::newRow("exponent") << "1e5" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
}

void TestAccountBook::amounts()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(double, value);
    const Result<double> amount = AccountBook::amount(typed);
    QCOMPARE(amount.ok(), accepted);
    if (accepted)
        QCOMPARE(*amount, value);
    else
        QCOMPARE(amount.error(), QStringLiteral("숫자를 입력하세요."));
}

void TestAccountBook::weekRunsMondayToSunday()
{
    for (int day = 14; day <= 20; ++day) { // 2026-12-14 is a Monday
        // weekOf gives the Monday and Sunday around any day from Monday through Sunday.
        const auto [monday, sunday] = AccountBook::weekOf(QDate(2026, 12, day));
        QCOMPARE(monday, QDate(2026, 12, 14));
        QCOMPARE(sunday, QDate(2026, 12, 20));
    }
}

void TestAccountBook::titleCodes()
{
    AccountTitles titles(m_data->db());
    // On an empty title table the first proposed code is "0001" and the kind starts as expense
    // ("지출").
    AccountTitle first = *titles.newTitle();
    QCOMPARE(first.GaejungCode, QStringLiteral("0001"));
    QCOMPARE(first.InorOut, QStringLiteral("지출"));
    first.GaejungName = QStringLiteral("재료비");
    QVERIFY(titles.save(first));
    // Once "0001" is stored the next proposal is "0002".
    QCOMPARE(titles.newTitle()->GaejungCode, QStringLiteral("0002"));

    AccountTitle last = first;
    last.GaejungCode = "9999";
    // This saves a second title with code 9999, as the list size of 2 below shows.
    QVERIFY(titles.save(last));
    // With 9999 stored no code is proposed; the error names 9999 and says no title can be added.
    const Result<AccountTitle> refused = titles.newTitle();
    QVERIFY(!refused);
    QVERIFY(refused.error().contains("9999"));
    QVERIFY(refused.error().contains(QStringLiteral("추가할 수 없습니다")));
    QCOMPARE(titles.list()->size(), 2);
}

void TestAccountBook::typedCodeMovesToTheNearestTitle_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");
    // "3" matches "0003" by number; "0004" lands on "0010", the first code after it; "50" is past
    // every code and lands on the last row; empty or non-numeric input gives row 0, which is also
    // the value passed as the third argument here.
    QTest::newRow("exact") << "3" << 1;
    QTest::newRow("between") << "0004" << 2;
    QTest::newRow("after all") << "50" << 3;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("not a number") << "ab" << 0;
}

void TestAccountBook::typedCodeMovesToTheNearestTitle()
{
    QFETCH(QString, typed);
    QFETCH(int, row);
    const QStringList codes{"0001", "0003", "0010", "0020"};
    QCOMPARE(AccountTitles::rowForTypedCode(codes, typed, 0), row);
    // With no codes at all the answer is -1 whatever is typed.
    QCOMPARE(AccountTitles::rowForTypedCode({}, typed, 0), -1);
}

// The book tests need no GUI application object.
QTEST_GUILESS_MAIN(TestAccountBook)
#include "TestAccountBook.moc"
