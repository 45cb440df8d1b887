/*
 * Tests SplitPhoneNumber, which reads a phone number from free text and splits it into area,
 * middle and last parts plus an ok flag. Separators, blanks and trailing non-digit text are
 * ignored, and only ASCII digits count. The area part may be empty for short local numbers. Rows
 * with ok false still compare every part, so the partial values left on failure are part of the
 * expected behaviour. Each row of the data table runs once through the single fetch-and-compare
 * slot.
 */
#include "common/PhoneNumber.h"

#include <QTest>

class TestPhoneNumber : public QObject
{
    Q_OBJECT

private slots:
    void splitPhoneNumber_data();
    void splitPhoneNumber();
};

void TestPhoneNumber::splitPhoneNumber_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("ok");
    // The usual number forms.
    QTest::newRow("mobile") << "010-2468-1357"
                            << "010"
                            << "2468"
                            << "1357" << true;
    // The two-digit area "02" is recognised, and its middle part may have three or four digits.
    QTest::newRow("seoul") << "02-123-4567"
                           << "02"
                           << "123"
                           << "4567" << true;
    // Without an area code, seven digits split 3+4 and eight split 4+4, both with an empty area.
    // Nine digits (5+4) are rejected.
    QTest::newRow("seven digits") << "123-4567"
                                  << ""
                                  << "123"
                                  << "4567" << true;
    // Too few digits fail before any split, so all three parts stay empty.
    QTest::newRow("six digits") << "010-123"
                                << ""
                                << ""
                                << "" << false;
    // More.
    QTest::newRow("mobile without separators") << "01024681357"
                                               << "010"
                                               << "2468"
                                               << "1357" << true;
    // Leading blanks, inner blanks and the trailing bracketed text are skipped.
    QTest::newRow("mobile with blanks and text") << " 010 2468 1357 (휴대폰)"
                                                 << "010"
                                                 << "2468"
                                                 << "1357" << true;
    QTest::newRow("old mobile 3-digit middle") << "011-234-5678"
                                               << "011"
                                               << "234"
                                               << "5678" << true;
    QTest::newRow("seoul 4-digit middle") << "02-1234-5678"
                                          << "02"
                                          << "1234"
                                          << "5678" << true;
    QTest::newRow("regional") << "031-987-6543"
                              << "031"
                              << "987"
                              << "6543" << true;
    QTest::newRow("eight digits without area") << "1234-5678"
                                               << ""
                                               << "1234"
                                               << "5678" << true;
    QTest::newRow("nine digits without area") << "12345-6789"
                                              << ""
                                              << "12345"
                                              << "6789" << false;
    // This prefix is taken as a four-digit area.
    QTest::newRow("0130 pager") << "0130-987-6543"
                                << "0130"
                                << "987"
                                << "6543" << true;
    QTest::newRow("013 not followed by 0") << "0131-234-5678"
                                           << "0130"
                                           << "0131234"
                                           << "5678" << false;
    QTest::newRow("0130 and too few digits") << "0130-123"
                                             << "0130"
                                             << ""
                                             << "" << false;
    // A middle part of two or five digits fails, yet area, middle and last still hold the split
    // that was attempted.
    QTest::newRow("middle too short") << "010-12-3456"
                                      << "010"
                                      << "12"
                                      << "3456" << false;
    QTest::newRow("middle too long") << "010-12345-6789"
                                     << "010"
                                     << "12345"
                                     << "6789" << false;
    QTest::newRow("seoul middle too short") << "02-12-3456"
                                            << "02"
                                            << "12"
                                            << "3456" << false;
    // Empty input and input with no digits fail with every part empty.
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "" << false;
    QTest::newRow("no digits") << "없음"
                               << ""
                               << ""
                               << "" << false;
    // Fullwidth digits are not counted. That leaves only four ASCII digits, too few to split, so
    // all parts are empty.
    QTest::newRow("fullwidth digits do not count") << "０１０-2468"
                                                   << ""
                                                   << ""
                                                   << "" << false;
}

void TestPhoneNumber::splitPhoneNumber()
{
    QFETCH(QString, s);
    QFETCH(QString, area);
    QFETCH(QString, middle);
    QFETCH(QString, last);
    QFETCH(bool, ok);
    const PhoneNumberParts parts = SplitPhoneNumber(s);
    QCOMPARE(parts.area, area);
    QCOMPARE(parts.middle, middle);
    QCOMPARE(parts.last, last);
    QCOMPARE(parts.ok, ok);
}

QTEST_GUILESS_MAIN(TestPhoneNumber)
#include "TestPhoneNumber.moc"
