/*
 * Data-driven checks of ThisYearDate, which turns a stored birth date into this year's date as
 * "yyyy-MM-dd" text, or into nothing. Its inputs are the stored date, a calendar flag ("양" or
 * "음"), a leap-month mark, today's date and a lunar conversion method. Each row of the data table
 * gives these inputs and the text expected. The test slot fetches one row, calls the function once
 * and compares the result.
 */
#include "customers/ThisYearDate.h"

#include <QTest>

// LunarMethod must be registered with the meta-type system before it can be a QTest column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(LunarMethod)

class TestThisYearDate : public QObject
{
    Q_OBJECT

private slots:
    void thisYearDate_data();
    void thisYearDate();
};

void TestThisYearDate::thisYearDate_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QDate>("today");
    // With this "-" marker every row compares plain strings, including the rows that expect no
    // result.
    QTest::addColumn<QString>("expected"); // "-" for no change
    QTest::addColumn<bool>("leap");
    QTest::addColumn<LunarMethod>("method");

    const QDate y2024(2024, 6, 1);
    const LunarMethod official = LunarMethod::OfficialTable;
    QTest::newRow("solar") << "1990-03-15"
                           << "양" << y2024 << "2024-03-15" << false << official;
    // The stored month and day are kept as text even when that day does not exist in the target
    // year, so 02-29 comes out as "2023-02-29".
    QTest::newRow("solar 29 February in a common year")
        << "1992-02-29"
        << "양" << QDate(2023, 5, 1) << "2023-02-29" << false << official;
    QTest::newRow("lunar new year") << "1985-01-01"
                                    << "음" << y2024 << "2024-02-10" << false << official;
    // In 2025 the first lunar day falls in January, so the result comes before the March "today"
    // of that row.
    QTest::newRow("lunar new year in January")
        << "1985-01-01"
        << "음" << QDate(2025, 3, 1) << "2025-01-29" << false << official;
    QTest::newRow("lunar 15th of month 8") << "1970-08-15"
                                           << "음" << y2024 << "2024-09-17" << false << official;
    QTest::newRow("lunar day 30 of a small month") << "1990-01-30"
                                                   << "음" << y2024 << "2024-03-10" << false << official;
    QTest::newRow("lunar month after a leap month")
        << "1990-03-01"
        << "음" << QDate(2023, 1, 1) << "2023-04-20" << false << official;
    // A birthday in lunar month 12 is read from the lunar year that began in the year before, so
    // it lands in January (2024-01-25), not at the end of 2024.
    QTest::newRow("lunar month 12 from the year before")
        << "1980-12-15"
        << "음" << y2024 << "2024-01-25" << false << official;
    // The month-12 rule does not move a result that already falls on 31 December.
    QTest::newRow("lunar month 12 on 31 December stays")
        << "1970-12-01"
        << "음" << y2024 << "2024-12-31" << false << official;
    QTest::newRow("lunar month 12 in 2025") << "1980-12-15"
                                            << "음" << QDate(2025, 1, 1) << "2025-01-14" << false << official;
    // Any flag other than "양" or "음" gives no date, and so does an empty flag.
    QTest::newRow("empty flag") << "1990-03-15"
                                << "" << y2024 << "-" << false << official;
    QTest::newRow("other flag") << "1990-03-15"
                                << "윤" << y2024 << "-" << false << official;
    QTest::newRow("empty date") << ""
                                << "양" << y2024 << "-" << false << official;
    // The stored date must be zero-padded: "1990-3-15" is rejected even though it names a real
    // day.
    QTest::newRow("short date") << "1990-3-15"
                                << "음" << y2024 << "-" << false << official;
    QTest::newRow("no such day") << "1990-02-30"
                                 << "양" << y2024 << "-" << false << official;
    // 1987 and 2025 have a leap month 6, 2026 has none.
    QTest::newRow("leap-month birthday in a year with that leap month")
        << "1987-06-10"
        << "음" << QDate(2025, 3, 1) << "2025-08-03" << true << official;
    QTest::newRow("regular month 6 of that year")
        << "1987-06-10"
        << "음" << QDate(2025, 3, 1) << "2025-07-04" << false << official;
    QTest::newRow("leap-month birthday in a year without that leap month")
        << "1987-06-10"
        << "음" << QDate(2026, 3, 1) << "2026-07-23" << true << official;
    // The leap mark is ignored when the flag is solar, so the row gives the same result as the
    // plain "solar" row.
    QTest::newRow("leap mark of a solar date counts for nothing")
        << "1990-03-15"
        << "양" << y2024 << "2024-03-15" << true << official;
    // The new moon of 2016's first month falls just after local midnight in the model.
    QTest::newRow("official new year 2016") << "1990-01-01"
                                            << "음" << QDate(2016, 5, 1) << "2016-02-08" << false << official;
    QTest::newRow("astronomical new year 2016")
        << "1990-01-01"
        << "음" << QDate(2016, 5, 1) << "2016-02-09" << false << LunarMethod::Astronomical;
    // A blank date mask (spaces and dashes only) gives no date.
    QTest::newRow("blank date") << "    -  -  "
                                << "음" << y2024 << "-" << false << official;
}

void TestThisYearDate::thisYearDate()
{
    QFETCH(QString, stored);
    QFETCH(QString, flag);
    QFETCH(QDate, today);
    QFETCH(QString, expected);
    QFETCH(bool, leap);
    QFETCH(LunarMethod, method);
    const std::optional<QString> result = ThisYearDate(stored, flag, leap, today, method);
    // value_or maps an empty optional to "-", which the rows use for "no change".
    QCOMPARE(result.value_or(QStringLiteral("-")), expected);
}

QTEST_GUILESS_MAIN(TestThisYearDate)
#include "TestThisYearDate.moc"
