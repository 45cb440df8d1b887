/*
 * Checks the astronomical lunar conversion both ways and the CivilMinute date arithmetic beneath
 * it. lunarToSolar feeds fixed YYYY-MM-DD lunar texts to LunarToSolar, and solarToLunar reads back
 * year, month, day, leap flag and month length. The round trip walks each day of five solar years.
 * Bad input has two outcomes: text of the wrong length or with a non-digit gives an empty string,
 * while well-formed text with month or day out of range gives "0000-00-00".
 */
#include "customers/CivilMinute.h"
#include "customers/LunarCalendar.h"

#include <QTest>

class TestLunarCalendar : public QObject
{
    Q_OBJECT

private slots:
    void lunarToSolar_data();
    void lunarToSolar();
    void solarToLunar_data();
    void solarToLunar();
    void roundTripOfRegularMonths_data();
    void roundTripOfRegularMonths();
    void calendarHasTheFourThousandYearRule();
};

void TestLunarCalendar::lunarToSolar_data()
{
    QTest::addColumn<QString>("lunar");
    QTest::addColumn<QString>("solar");

    // Every case uses LunarMethod::Astronomical, whose dates can differ by a day from the
    // table-driven default, as 2016 does.
    QTest::newRow("new year 2024") << "2024-01-01"
                                   << "2024-02-10";
    QTest::newRow("chuseok 2024") << "2024-08-15"
                                  << "2024-09-17";
    QTest::newRow("new year 2025 in January") << "2025-01-01"
                                              << "2025-01-29";
    // 2023 has a leap second month between regular months 2 and 3, so month 3 starts two lunar
    // months after month 2: 20 February, then 20 April.
    QTest::newRow("month 2 before leap 2, 2023") << "2023-02-01"
                                                 << "2023-02-20";
    QTest::newRow("month 3 after leap 2, 2023") << "2023-03-01"
                                                << "2023-04-20";
    QTest::newRow("month 4 before leap 4, 2020") << "2020-04-01"
                                                 << "2020-04-23";
    QTest::newRow("month 5 after leap 4, 2020") << "2020-05-01"
                                                << "2020-06-21";
    // The model's new moon falls just after midnight, so the month begins on 9 February.
    QTest::newRow("new moon just after midnight") << "2016-01-01"
                                                  << "2016-02-09";
    // Day 30 is accepted although the first month of 2024 has 29 days: 10 February plus 29 days
    // gives 10 March, one day past the month.
    QTest::newRow("day 30 of a 29-day month") << "2024-01-30"
                                              << "2024-03-10";
    // Lunar month 12 of 2024 begins in solar January 2025; the year in the text is the lunar one.
    QTest::newRow("month 12 falls in next January") << "2024-12-15"
                                                    << "2025-01-14";
    QTest::newRow("month 12 of the year before") << "2023-12-15"
                                                 << "2024-01-25";
    QTest::newRow("month 11 in December") << "2024-11-01"
                                          << "2024-12-01";
    QTest::newRow("too short") << "2024-1-01"
                               << "";
    QTest::newRow("too long") << "2024-01-015"
                              << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("not a number") << "2024-0a-01"
                                  << "";
    // Well-formed text with month or day out of range gives a zero date rather than an empty
    // string.
    QTest::newRow("month 13") << "2024-13-01"
                              << "0000-00-00";
    QTest::newRow("month 0") << "2024-00-01"
                             << "0000-00-00";
    QTest::newRow("day 0") << "2024-01-00"
                           << "0000-00-00";
}

void TestLunarCalendar::lunarToSolar()
{
    QFETCH(QString, lunar);
    QFETCH(QString, solar);
    QCOMPARE(LunarToSolar(lunar, LunarMethod::Astronomical), solar);
}

void TestLunarCalendar::solarToLunar_data()
{
    QTest::addColumn<QDate>("solar");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("leap");
    QTest::addColumn<int>("monthLength");

    // monthLength is 29 or 30, and leap marks days of the intercalary month, which carries the
    // number of the month before it.
    QTest::newRow("first of a small month") << QDate(2024, 2, 10) << 2024 << 1 << 1 << false << 29;
    QTest::newRow("large month") << QDate(2024, 9, 17) << 2024 << 8 << 15 << false << 30;
    QTest::newRow("first of leap 2, 2023") << QDate(2023, 3, 22) << 2023 << 2 << 1 << true << 29;
    QTest::newRow("last of leap 2, 2023") << QDate(2023, 4, 19) << 2023 << 2 << 29 << true << 29;
    QTest::newRow("month after leap 2, 2023") << QDate(2023, 4, 20) << 2023 << 3 << 1 << false << 30;
    QTest::newRow("first of leap 4, 2020") << QDate(2020, 5, 23) << 2020 << 4 << 1 << true << 29;
    QTest::newRow("month 12 begun in January") << QDate(2024, 1, 25) << 2023 << 12 << 15 << false << 30;
    QTest::newRow("first of leap 6, 2025") << QDate(2025, 7, 25) << 2025 << 6 << 1 << true << 29;
    QTest::newRow("month 12 begun in December") << QDate(2025, 1, 14) << 2024 << 12 << 15 << false << 29;
    // Under the model, 8 February 2016 is still day 30 of lunar 2015's twelfth month, since the
    // new moon comes after midnight.
    QTest::newRow("day before the new moon after midnight")
        << QDate(2016, 2, 8) << 2015 << 12 << 30 << false << 30;
}

void TestLunarCalendar::solarToLunar()
{
    QFETCH(QDate, solar);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, leap);
    QFETCH(int, monthLength);

    const LunarDate lunar = SolarToLunar(solar, LunarMethod::Astronomical);
    QCOMPARE(lunar.year, year);
    QCOMPARE(lunar.month, month);
    QCOMPARE(lunar.day, day);
    QCOMPARE(lunar.leap, leap);
    QCOMPARE(lunar.monthLength, monthLength);
}

void TestLunarCalendar::roundTripOfRegularMonths_data()
{
    QTest::addColumn<int>("year");
    for (int year : {2016, 2020, 2023, 2024, 2025})
        QTest::addRow("%d", year) << year;
}

// Every regular lunar day of a solar year converts back to the same solar day.
void TestLunarCalendar::roundTripOfRegularMonths()
{
    QFETCH(int, year);
    int leapDays = 0;
    for (QDate date(year, 1, 1); date.year() == year; date = date.addDays(1)) {
        const LunarDate lunar = SolarToLunar(date, LunarMethod::Astronomical);
        QVERIFY2(lunar.day >= 1 && lunar.day <= lunar.monthLength, qPrintable(date.toString(Qt::ISODate)));
        QVERIFY(lunar.monthLength == 29 || lunar.monthLength == 30);
        // Leap days are only counted. lunar.text() carries no leap mark and LunarToSolar is called
        // without one, so they would convert as the regular month.
        if (lunar.leap) {
            ++leapDays;
            continue;
        }
        const QString text = lunar.text();
        QCOMPARE(LunarToSolar(text, LunarMethod::Astronomical), date.toString(Qt::ISODate));
    }
    // 2020, 2023 and 2025 carry a leap month; 2016 and 2024 none.
    QCOMPARE(leapDays > 0, year == 2020 || year == 2023 || year == 2025);
}

// Years divisible by 4000 are common here, unlike those divisible by 400, so 4000 has no 29
// February and only 365 days.
void TestLunarCalendar::calendarHasTheFourThousandYearRule()
{
    QVERIFY(CivilMinute::isLeapYear(2000));
    QVERIFY(CivilMinute::isLeapYear(2024));
    QVERIFY(!CivilMinute::isLeapYear(1900));
    QVERIFY(!CivilMinute::isLeapYear(4000));
    QVERIFY(CivilMinute::isLeapYear(4400));
    // daysTo gives the receiver's day minus the argument's: 1 March minus 28 February is 1,
    // because 4000 has no leap day.
    QCOMPARE(CivilMinute::fromDate(4000, 3, 1).daysTo(CivilMinute::fromDate(4000, 2, 28)), 1);
    QCOMPARE(CivilMinute::fromDate(4001, 1, 1).daysTo(CivilMinute::fromDate(4000, 1, 1)), 365);
    QCOMPARE(CivilMinute::fromDate(4000, 2, 28, 23, 59).addMinutes(1).dateText(),
             QStringLiteral("4000-03-01"));
    // Whole years and minutes around the turn of a year.
    const CivilMinute a = CivilMinute::fromDate(2023, 12, 31, 23, 30);
    const CivilMinute b = CivilMinute::fromDate(2024, 1, 1, 0, 15);
    // From 23:30 to 00:15 is 45 minutes, but daysTo counts calendar days, so the pair lies one day
    // apart.
    QCOMPARE(b.minutesTo(a), 45);
    QCOMPARE(b.daysTo(a), 1);
    QCOMPARE(a.addMinutes(45), b);
    // 525949 minutes are 365 days and 349 minutes. 365 days from 4 February 1996 reach 3 February
    // 1997, and 22:08 plus 5:49 crosses midnight into 4 February.
    QCOMPARE(CivilMinute::fromDate(1996, 2, 4, 22, 8).addMinutes(525949).dateText(),
             QStringLiteral("1997-02-04"));
}

QTEST_GUILESS_MAIN(TestLunarCalendar)
#include "TestLunarCalendar.moc"
