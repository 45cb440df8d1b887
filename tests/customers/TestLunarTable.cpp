/*
 * Checks the official lunar table for 1900-01-01 to 2050-12-31 and how the converters fall back to
 * the astronomical model. With no method given, SolarToLunar and LunarToSolar read the table
 * inside its range. The tests walk every day of it, its year boundaries and each leap month in
 * officialLeapMonths. They then compare the table with the model where the two part, and outside
 * the range, where only the model answers.
 */
#include "customers/LunarCalendar.h"
#include "customers/LunarTable.h"

#include <QTest>

namespace {

// One leap month: its lunar year, the number of the regular month it follows, and the ISO date of
// its first day.
struct LeapMonth
{
    int year;
    int month;
    const char* firstDay;
};

// Every leap month 1900 .. 2050 and the solar date of its first day, as the
// Korea Astronomy and Space Science Institute publishes them.
const LeapMonth officialLeapMonths[] = {
    {1900, 8, "1900-09-24"}, {1903, 5, "1903-06-25"},  {1906, 4, "1906-05-23"}, {1909, 2, "1909-03-22"},
    {1911, 6, "1911-07-26"}, {1914, 5, "1914-06-24"},  {1917, 2, "1917-03-23"}, {1919, 7, "1919-08-26"},
    {1922, 5, "1922-06-25"}, {1925, 4, "1925-05-23"},  {1928, 2, "1928-03-22"}, {1930, 6, "1930-07-26"},
    {1933, 5, "1933-06-23"}, {1936, 3, "1936-04-21"},  {1938, 7, "1938-08-25"}, {1941, 6, "1941-07-24"},
    {1944, 4, "1944-05-22"}, {1947, 2, "1947-03-23"},  {1949, 7, "1949-08-24"}, {1952, 5, "1952-06-22"},
    {1955, 3, "1955-04-22"}, {1957, 8, "1957-09-24"},  {1960, 6, "1960-07-24"}, {1963, 4, "1963-05-23"},
    {1966, 3, "1966-04-21"}, {1968, 7, "1968-08-24"},  {1971, 5, "1971-06-23"}, {1974, 4, "1974-05-22"},
    {1976, 8, "1976-09-24"}, {1979, 6, "1979-07-24"},  {1982, 4, "1982-05-23"}, {1984, 10, "1984-11-23"},
    {1987, 6, "1987-07-26"}, {1990, 5, "1990-06-23"},  {1993, 3, "1993-04-22"}, {1995, 8, "1995-09-25"},
    {1998, 5, "1998-06-24"}, {2001, 4, "2001-05-23"},  {2004, 2, "2004-03-21"}, {2006, 7, "2006-08-24"},
    {2009, 5, "2009-06-23"}, {2012, 3, "2012-04-21"},  {2014, 9, "2014-10-24"}, {2017, 5, "2017-06-24"},
    {2020, 4, "2020-05-23"}, {2023, 2, "2023-03-22"},  {2025, 6, "2025-07-25"}, {2028, 5, "2028-06-23"},
    {2031, 3, "2031-04-22"}, {2033, 11, "2033-12-22"}, {2036, 6, "2036-07-23"}, {2039, 5, "2039-06-22"},
    {2042, 2, "2042-03-22"}, {2044, 7, "2044-08-23"},  {2047, 5, "2047-06-23"}, {2050, 3, "2050-04-21"},
};

} // namespace

class TestLunarTable : public QObject
{
    Q_OBJECT

private slots:
    void everyDayGoesThereAndBack();
    void yearBoundaries_data();
    void yearBoundaries();
    void everyLeapMonth();
    void tableAndModelDiffer_data();
    void tableAndModelDiffer();
    void leapMonthByTheModel_data();
    void leapMonthByTheModel();
    void outsideTheTableTheModelAnswers_data();
    void outsideTheTableTheModelAnswers();
};

// Solar to lunar to solar for every day of the table, through the text
// form the program stores; the lunar days run on without gap.
void TestLunarTable::everyDayGoesThereAndBack()
{
    LunarDate previous;
    int days = 0;
    // Runs over the whole table range. The final count is 151 years of 365 days plus 37 leap days
    // (1904 to 2048, since 1900 is common): 55152.
    for (QDate date = LunarTable::firstDay(); date <= LunarTable::lastDay(); date = date.addDays(1), ++days) {
        const LunarDate lunar = SolarToLunar(date);
        const QString where = date.toString(Qt::ISODate);
        QVERIFY2(lunar.day >= 1 && lunar.day <= lunar.monthLength, qPrintable(where));
        QVERIFY2(lunar.monthLength == 29 || lunar.monthLength == 30, qPrintable(where));
        // Skipped on the first day, where previous is still default-built.
        if (days > 0) {
            const bool nextDay = lunar.year == previous.year && lunar.month == previous.month
                && lunar.leap == previous.leap && lunar.day == previous.day + 1;
            // A month change needs day 1 after the previous month's last day. Month number and
            // leap flag are not checked here; everyLeapMonth covers those.
            const bool nextMonth = lunar.day == 1 && previous.day == previous.monthLength;
            QVERIFY2(nextDay || nextMonth, qPrintable(where));
        }
        const QString text = lunar.text();
        // The leap flag is passed apart from the text, which carries no leap mark.
        if (LunarToSolar(text, LunarMethod::OfficialTable, lunar.leap) != where)
            QFAIL(qPrintable(where + QLatin1String(" -> ") + text));
        previous = lunar;
    }
    QCOMPARE(days, 55152);
}

void TestLunarTable::yearBoundaries_data()
{
    QTest::addColumn<QDate>("solar");
    QTest::addColumn<QString>("lunar");
    QTest::addColumn<int>("monthLength");

    // The table starts inside lunar 1899, so its first day is already month 12, day 1 of that
    // year; the last row ends in lunar 2050's eleventh month.
    QTest::newRow("first day of the table") << QDate(1900, 1, 1) << "1899-12-01" << 30;
    QTest::newRow("last day of lunar 1899") << QDate(1900, 1, 30) << "1899-12-30" << 30;
    QTest::newRow("lunar new year 1900") << QDate(1900, 1, 31) << "1900-01-01" << 29;
    QTest::newRow("last day of lunar 2023") << QDate(2024, 2, 9) << "2023-12-30" << 30;
    QTest::newRow("lunar new year 2024") << QDate(2024, 2, 10) << "2024-01-01" << 29;
    QTest::newRow("lunar new year 2025 in January") << QDate(2025, 1, 29) << "2025-01-01" << 30;
    QTest::newRow("solar new year 2025 in lunar 2024") << QDate(2025, 1, 1) << "2024-12-02" << 29;
    QTest::newRow("last day of lunar 2049") << QDate(2050, 1, 22) << "2049-12-29" << 29;
    QTest::newRow("lunar new year 2050") << QDate(2050, 1, 23) << "2050-01-01" << 30;
    QTest::newRow("last day of the table") << QDate(2050, 12, 31) << "2050-11-18" << 30;
}

void TestLunarTable::yearBoundaries()
{
    QFETCH(QDate, solar);
    QFETCH(QString, lunar);
    QFETCH(int, monthLength);
    const LunarDate read = SolarToLunar(solar);
    QCOMPARE(read.text(), lunar);
    QVERIFY(!read.leap);
    QCOMPARE(read.monthLength, monthLength);
    // LunarToSolar with no method reads the table too, so each boundary converts back.
    QCOMPARE(LunarToSolar(lunar), solar.toString(Qt::ISODate));
}

// The leap month follows the regular month of its number; asked for in a
// year without it, the regular month answers.
void TestLunarTable::everyLeapMonth()
{
    // Every year with a nonzero leapMonth must be in officialLeapMonths; the loop below checks the
    // month and first day of each entry.
    int leapYears = 0;
    for (int year = 1900; year <= 2050; ++year)
        leapYears += LunarTable::leapMonth(year) != 0 ? 1 : 0;
    QCOMPARE(leapYears, int(std::size(officialLeapMonths)));

    for (const LeapMonth& leap : officialLeapMonths) {
        const QString where = QStringLiteral("%1 leap %2").arg(leap.year).arg(leap.month);
        QCOMPARE(LunarTable::leapMonth(leap.year), leap.month);
        const QDate first = QDate::fromString(QLatin1String(leap.firstDay), Qt::ISODate);
        // Day 1 of the leap month, asked for with the leap flag, must give the listed first day.
        QCOMPARE(LunarToSolar(LunarDate{leap.year, leap.month, 1}.text(), LunarMethod::OfficialTable, true),
                 QLatin1String(leap.firstDay));
        const LunarDate firstDay = SolarToLunar(first);
        QVERIFY2(firstDay.leap && firstDay.month == leap.month && firstDay.day == 1, qPrintable(where));
        // The day before is the last day of the regular month with the same number, so the leap
        // month follows it directly.
        const LunarDate dayBefore = SolarToLunar(first.addDays(-1));
        QVERIFY2(!dayBefore.leap && dayBefore.month == leap.month && dayBefore.day == dayBefore.monthLength,
                 qPrintable(where));
        // The year after has no leap month of the same number.
        const QString nextYear = LunarDate{leap.year + 1, leap.month, 1}.text();
        QCOMPARE(LunarToSolar(nextYear, LunarMethod::OfficialTable, true),
                 LunarToSolar(nextYear, LunarMethod::OfficialTable, false));
    }
}

// Cases where table and model disagree. In the first three the model is a day late and in 2019 a
// day early; in 2033 it is a month late, as the two place the leap month differently.
void TestLunarTable::tableAndModelDiffer_data()
{
    QTest::addColumn<QString>("lunar");
    QTest::addColumn<QString>("official");
    QTest::addColumn<QString>("astronomical");

    QTest::newRow("new year 2016, new moon just after midnight") << "2016-01-01"
                                                                 << "2016-02-08"
                                                                 << "2016-02-09";
    QTest::newRow("month 2 of 2017") << "2017-02-01"
                                     << "2017-02-26"
                                     << "2017-02-27";
    QTest::newRow("month 7 of 2015") << "2015-07-01"
                                     << "2015-08-14"
                                     << "2015-08-15";
    QTest::newRow("month 11 of 2019, the model a day early") << "2019-11-01"
                                                             << "2019-11-27"
                                                             << "2019-11-26";
    QTest::newRow("2033: the model puts the leap month after month 7") << "2033-08-01"
                                                                       << "2033-08-25"
                                                                       << "2033-09-23";
}

void TestLunarTable::tableAndModelDiffer()
{
    QFETCH(QString, lunar);
    QFETCH(QString, official);
    QFETCH(QString, astronomical);
    // The default method must match the official table.
    QCOMPARE(LunarToSolar(lunar), official);
    QCOMPARE(LunarToSolar(lunar, LunarMethod::OfficialTable), official);
    QCOMPARE(LunarToSolar(lunar, LunarMethod::Astronomical), astronomical);
    const QDate day = QDate::fromString(official, Qt::ISODate);
    const LunarDate read = SolarToLunar(day);
    QCOMPARE(read.text(), lunar);
    // Reading the official day by the model gives a different lunar date, so the difference shows
    // in both directions.
    QVERIFY(SolarToLunar(day, LunarMethod::Astronomical) != read);
}

void TestLunarTable::leapMonthByTheModel_data()
{
    QTest::addColumn<QString>("lunar");
    QTest::addColumn<QString>("solar");

    // With the leap flag, the model finds the leap months of 2023 and 2020. 2024 has no leap
    // second month, so the flag yields the regular month.
    QTest::newRow("leap 2 of 2023") << "2023-02-01"
                                    << "2023-03-22";
    QTest::newRow("leap 4 of 2020") << "2020-04-01"
                                    << "2020-05-23";
    QTest::newRow("no leap 2 in 2024: the regular month") << "2024-02-01"
                                                          << "2024-03-10";
}

void TestLunarTable::leapMonthByTheModel()
{
    QFETCH(QString, lunar);
    QFETCH(QString, solar);
    QCOMPARE(LunarToSolar(lunar, LunarMethod::Astronomical, true), solar);
}

void TestLunarTable::outsideTheTableTheModelAnswers_data()
{
    QTest::addColumn<QDate>("solar");

    // One day either side of the table, and two far outside it.
    QTest::newRow("day before the table") << QDate(1899, 12, 31);
    QTest::newRow("day after the table") << QDate(2051, 1, 1);
    QTest::newRow("far before") << QDate(1850, 6, 1);
    QTest::newRow("far after") << QDate(2100, 6, 1);
}

void TestLunarTable::outsideTheTableTheModelAnswers()
{
    QFETCH(QDate, solar);
    // LunarTable::toLunar has no answer outside its range, so the default SolarToLunar must equal
    // the model's reading.
    QVERIFY(!LunarTable::toLunar(solar));
    const LunarDate model = SolarToLunar(solar, LunarMethod::Astronomical);
    QCOMPARE(SolarToLunar(solar), model);
    const QString text = model.text();
    // Outside the range LunarToSolar returns the original day, even when asked for the official
    // table and given the model's leap flag.
    QCOMPARE(LunarToSolar(text, LunarMethod::OfficialTable, model.leap), solar.toString(Qt::ISODate));
}

QTEST_GUILESS_MAIN(TestLunarTable)
#include "TestLunarTable.moc"
