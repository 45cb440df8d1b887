/*
 * Table-driven checks of the date helpers. WeekdayLetter gives one Hangul letter per weekday, and
 * FormatDay and FormatMonth give zero-padded year-month-day and year-month text. All three return
 * an empty string for an invalid QDate. IsValidDateText accepts a real calendar date written as
 * four-, two- and two-digit parts joined by hyphens, with blanks allowed around the parts, and the
 * table shows every other layout it refuses.
 */
#include "common/DateText.h"

#include <QTest>

class TestDateText : public QObject
{
    Q_OBJECT

private slots:
    void weekdayLetter_data();
    void weekdayLetter();
    void formatDayAndMonth_data();
    void formatDayAndMonth();
    void invalidDateFormatsEmpty();
    void isValidDateText_data();
    void isValidDateText();
};

void TestDateText::weekdayLetter_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    // 2024-01-07 is a Sunday.
    QTest::newRow("sunday") << QDate(2024, 1, 7) << "일";
    QTest::newRow("monday") << QDate(2024, 1, 8) << "월";
    QTest::newRow("tuesday") << QDate(2024, 1, 9) << "화";
    QTest::newRow("wednesday") << QDate(2024, 1, 10) << "수";
    QTest::newRow("thursday") << QDate(2024, 1, 11) << "목";
    QTest::newRow("friday") << QDate(2024, 1, 12) << "금";
    QTest::newRow("saturday") << QDate(2024, 1, 13) << "토";
    // Tuesday on 29 February 2000 checks a leap day in a century year.
    QTest::newRow("leap day 2000 tuesday") << QDate(2000, 2, 29) << "화";
}

void TestDateText::weekdayLetter()
{
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    QCOMPARE(WeekdayLetter(date), expected);
}

void TestDateText::formatDayAndMonth_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::newRow("padded") << QDate(2024, 1, 5) << "2024-01-05"
                            << "2024-01";
    QTest::newRow("two digits") << QDate(1999, 12, 31) << "1999-12-31"
                                << "1999-12";
    // Year 5 is padded to four digits, both in the day and in the month text.
    QTest::newRow("small year") << QDate(5, 3, 4) << "0005-03-04"
                                << "0005-03";
}

void TestDateText::formatDayAndMonth()
{
    QFETCH(QDate, date);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QCOMPARE(FormatDay(date), day);
    QCOMPARE(FormatMonth(date), month);
}

void TestDateText::invalidDateFormatsEmpty()
{
    QCOMPARE(WeekdayLetter(QDate()), QString());
    QCOMPARE(FormatDay(QDate()), QString());
    QCOMPARE(FormatMonth(QDate()), QString());
}

void TestDateText::isValidDateText_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<bool>("expected");
    QTest::newRow("normal") << "2024-01-05" << true;
    QTest::newRow("leap day") << "2024-02-29" << true;
    QTest::newRow("not a leap year") << "2023-02-29" << false;
    QTest::newRow("month 13") << "2024-13-01" << false;
    QTest::newRow("day 32") << "2024-01-32" << false;
    QTest::newRow("day 0") << "2024-01-00" << false;
    // Year zero is refused even though its month and day are valid.
    QTest::newRow("year 0") << "0000-01-01" << false;
    QTest::newRow("empty") << "" << false;
    // Text of blanks alone is refused, like empty text.
    QTest::newRow("blanks only") << "           " << false;
    // Only 8 or 9 bytes without blanks: refused by the length check even
    // though they convert.
    QTest::newRow("short month and day") << "2024-1-5" << false;
    QTest::newRow("short day") << "2024-01-5" << false;
    QTest::newRow("short, padded with blanks") << "2024-1-5  " << false;
    QTest::newRow("month") << "2024-01" << false;
    // Blanks around the parts are allowed.
    QTest::newRow("surrounding blanks") << " 2024-01-05 " << true;
    // Blanks next to the hyphens pass, but a blank that splits a number fails, as the next row
    // shows.
    QTest::newRow("blanks around separators") << "2024 - 01 - 05" << true;
    QTest::newRow("blank inside a number") << "2024-0 1-05" << false;
    QTest::newRow("slashes") << "2024/01/05" << false;
    QTest::newRow("dots") << "2024.01.05" << false;
    QTest::newRow("day first") << "05-01-2024" << false;
    QTest::newRow("three-digit month") << "2024-001-05" << false;
    QTest::newRow("five-digit year") << "20240-01-05" << false;
    QTest::newRow("trailing text") << "2024-01-05x" << false;
    // A time after the date is refused as trailing text.
    QTest::newRow("time behind") << "2024-01-05 10:00" << false;
    QTest::newRow("trailing separator") << "2024-01-05-" << false;
    QTest::newRow("hangul") << "2024년01월05일" << false;
    // Ten letters match the length of a valid date but are still refused.
    QTest::newRow("letters of the right length") << "abcdefghij" << false;
}

void TestDateText::isValidDateText()
{
    QFETCH(QString, s);
    QFETCH(bool, expected);
    QCOMPARE(IsValidDateText(s), expected);
}

QTEST_GUILESS_MAIN(TestDateText)
#include "TestDateText.moc"
