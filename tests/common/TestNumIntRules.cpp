/*
 * Exercises NumIntRules, the functions behind an integer input field. clamp keeps a value in a
 * range, capDigits limits decimal places, format renders a value with optional thousands
 * separators, read parses text back into a clamped value, and type decides what one keystroke does
 * to the text and selection. Each data-driven slot is paired with a *_data table, so every row
 * runs as one named case. Type rows check the full result only when the action is Accept.
 * noTextSuppressesMessage shows that Settings::errorMessage decides whether a refusal also shows a
 * message.
 */
#include "common/NumIntRules.h"

#include <QTest>
#include <limits>

using namespace NumIntRules;

class TestNumIntRules : public QObject
{
    Q_OBJECT

private slots:
    void clampValue();
    void capsDigits();
    void formats_data();
    void formats();
    void reads_data();
    void reads();
    void types_data();
    void types();
    void noTextSuppressesMessage();
};

void TestNumIntRules::clampValue()
{
    // The range is inclusive at both ends, so a value equal to a bound stays unflagged.
    // Out-of-range input snaps to the nearer bound and sets outOfRange, as 11 becomes 10 and 0
    // becomes 1 in [1,10].
    Clamped c = clamp(5, 1, 10);
    QCOMPARE(c.value, 5);
    QVERIFY(!c.outOfRange);
    c = clamp(11, 1, 10);
    QCOMPARE(c.value, 10);
    QVERIFY(c.outOfRange);
    c = clamp(0, 1, 10);
    QCOMPARE(c.value, 1);
    QVERIFY(c.outOfRange);
    c = clamp(10, 1, 10);
    QCOMPARE(c.value, 10);
    QVERIFY(!c.outOfRange);
}

void TestNumIntRules::capsDigits()
{
    // Counts from 0 to 18 pass unchanged, and anything larger becomes 18. The 255 row shows that
    // large requests are capped rather than wrapped.
    QCOMPARE(capDigits(0), 0);
    QCOMPARE(capDigits(18), 18);
    QCOMPARE(capDigits(19), 18);
    QCOMPARE(capDigits(255), 18);
    // format applies the same cap, so asking for 30 decimals prints "1." followed by exactly 18
    // zeros.
    QCOMPARE(format(1, 30, true), QStringLiteral("1.") + QString(18, QLatin1Char('0')));
}

void TestNumIntRules::formats_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<bool>("separators");
    QTest::addColumn<QString>("expected");

    // Separators split the integer digits into groups of three from the right, so 999 has none and
    // 1000 gets one.
    QTest::newRow("zero") << qint64(0) << 0 << true << "0";
    QTest::newRow("hundreds") << qint64(999) << 0 << true << "999";
    QTest::newRow("thousand") << qint64(1000) << 0 << true << "1,000";
    QTest::newRow("millions") << qint64(2345678) << 0 << true << "2,345,678";
    // The minus sign stays outside the grouping, so -123 gets no comma and -1234567 becomes
    // "-1,234,567".
    QTest::newRow("negative") << qint64(-1234567) << 0 << true << "-1,234,567";
    QTest::newRow("negative small") << qint64(-123) << 0 << true << "-123";
    // The value is whole, so the decimal places are always zeros: 1234 with 2 digits gives
    // "1,234.00".
    QTest::newRow("decimals") << qint64(1234) << 2 << true << "1,234.00";
    QTest::newRow("plain") << qint64(1234567) << 0 << false << "1234567";
    QTest::newRow("plain decimals") << qint64(-1234) << 1 << false << "-1234.0";
    // qint64 min has no positive qint64 counterpart, so this pair catches any formatting that
    // negates the value before printing its digits.
    QTest::newRow("max") << std::numeric_limits<qint64>::max() << 0 << true << "9,223,372,036,854,775,807";
    QTest::newRow("min") << std::numeric_limits<qint64>::min() << 0 << true << "-9,223,372,036,854,775,808";
    QTest::newRow("edge max 99999999") << qint64(99999999) << 0 << true << "99,999,999";
}

void TestNumIntRules::formats()
{
    QFETCH(qint64, value);
    QFETCH(int, digits);
    QFETCH(bool, separators);
    QFETCH(QString, expected);
    QCOMPARE(format(value, digits, separators), expected);
}

void TestNumIntRules::reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("min");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<qint64>("expected");

    // These rows rely only on ±5000000000 lying outside the default range, not on the exact
    // default bounds.
    const qint64 dmin = DefaultMin;
    const qint64 dmax = DefaultMax;
    QTest::newRow("plain") << "1234" << dmin << dmax << qint64(1234);
    QTest::newRow("separators") << "2,345,678" << dmin << dmax << qint64(2345678);
    // Blanks and commas are dropped wherever they appear before the digits are parsed.
    QTest::newRow("blanks") << " 1 234 " << dmin << dmax << qint64(1234);
    QTest::newRow("negative") << "-1,234" << dmin << dmax << qint64(-1234);
    // Empty text, a lone minus and a lone separator all read as 0, which lies inside the default
    // range.
    QTest::newRow("empty") << "" << dmin << dmax << qint64(0);
    QTest::newRow("lone minus") << "-" << dmin << dmax << qint64(0);
    QTest::newRow("lone separator") << "." << dmin << dmax << qint64(0);
    // An empty fraction, or one made only of zeros, is accepted and dropped. A nonzero fraction
    // such as "12.5" makes the whole text invalid.
    QTest::newRow("zero decimals") << "1,234.00" << dmin << dmax << qint64(1234);
    QTest::newRow("trailing separator") << "12." << dmin << dmax << qint64(12);
    // Invalid text yields 0, and that 0 is then clamped. This is why the edge rows with min 1
    // expect 1 for "" and "abc".
    QTest::newRow("not whole") << "12.5" << dmin << dmax << qint64(0);
    QTest::newRow("letter") << "12a" << dmin << dmax << qint64(0);
    QTest::newRow("minus inside") << "1-2" << dmin << dmax << qint64(0);
    QTest::newRow("two separators") << "1.0.0" << dmin << dmax << qint64(0);
    // Values outside the range snap to the nearer bound.
    QTest::newRow("above max") << "5000000000" << dmin << dmax << dmax;
    QTest::newRow("below min") << "-5000000000" << dmin << dmax << dmin;
    // Text too large for qint64 comes back as the range minimum. It does not give the maximum, and
    // it does not give the clamped 0 that invalid text would: with range [-5,5] the result is -5.
    QTest::newRow("overflow gives min") << "99999999999999999999" << qint64(-5) << qint64(5) << qint64(-5);
    // The exact qint64 limits parse without overflowing when the range allows them.
    QTest::newRow("int64 max") << "9223372036854775807" << std::numeric_limits<qint64>::min()
                               << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::max();
    QTest::newRow("int64 min") << "-9223372036854775808" << std::numeric_limits<qint64>::min()
                               << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::min();
    // Edge case: Min 1, Max 99999999.
    QTest::newRow("edge empty reads as min") << "" << qint64(1) << qint64(99999999) << qint64(1);
    // Letters and empty text both become 0, and that 0 is clamped up to min 1.
    QTest::newRow("edge letter clamps to min") << "abc" << qint64(1) << qint64(99999999) << qint64(1);
    // Nine digits exceed the eight-digit max and are clamped to 99999999.
    QTest::newRow("edge nine digits") << "123456789" << qint64(1) << qint64(99999999) << qint64(99999999);
}

void TestNumIntRules::reads()
{
    QFETCH(QString, text);
    QFETCH(qint64, min);
    QFETCH(qint64, max);
    QFETCH(qint64, expected);
    QCOMPARE(read(text, min, max), expected);
}

void TestNumIntRules::types_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("digits");
    QTest::addColumn<qint64>("min");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<int>("action"); // Typing
    QTest::addColumn<QString>("resultText");
    QTest::addColumn<int>("resultStart");
    QTest::addColumn<int>("resultLength");
    QTest::addColumn<bool>("refused");

    // These are stored as int to match the int "action" column and the int(r.action) comparison in
    // types().
    const int pass = int(Typing::PassOn);
    const int swallow = int(Typing::Swallow);
    const int accept = int(Typing::Accept);
    const qint64 dmin = DefaultMin;
    const qint64 dmax = DefaultMax;

    // clang-format off
    QTest::newRow("backspace passes on")   << "12" << 2 << 0 << "\b" << 0 << dmin << dmax << pass << "" << 0 << 0 << false;
    // Control keys such as backspace and enter go back to the caller. For PassOn and Swallow rows,
    // types() compares only the action, so the columns after it are not checked.
    QTest::newRow("enter passes on")       << "12" << 2 << 0 << "\r" << 0 << dmin << dmax << pass << "" << 0 << 0 << false;
    // An Accept result inserts the key at selStart and leaves the caret right after it with no
    // selection. Typing "5" at 1 in "12" gives "152" with the caret at 2.
    QTest::newRow("digit appended")        << "12" << 2 << 0 << "3" << 0 << dmin << dmax << accept << "123" << 3 << 0 << false;
    QTest::newRow("digit inserted")        << "12" << 1 << 0 << "5" << 0 << dmin << dmax << accept << "152" << 2 << 0 << false;
    // The key replaces the selected text, here all four characters.
    QTest::newRow("digit replaces all")    << "1234" << 0 << 4 << "7" << 0 << dmin << dmax << accept << "7" << 1 << 0 << false;
    QTest::newRow("letter swallowed")      << "12" << 2 << 0 << "a" << 0 << dmin << dmax << swallow << "" << 0 << 0 << false;
    QTest::newRow("blank swallowed")       << "12" << 2 << 0 << " " << 0 << dmin << dmax << swallow << "" << 0 << 0 << false;
    // A comma is swallowed even though format emits commas, so separators never have to be typed.
    QTest::newRow("comma swallowed")       << "12" << 2 << 0 << "," << 0 << dmin << dmax << swallow << "" << 0 << 0 << false;
    QTest::newRow("hangul swallowed")      << "12" << 2 << 0 << "가" << 0 << dmin << dmax << swallow << "" << 0 << 0 << false;
    // The decimal separator is swallowed when digits is 0. With digits 2 it is accepted once, and
    // a second one is swallowed.
    QTest::newRow("separator digits 0")    << "12" << 2 << 0 << "." << 0 << dmin << dmax << swallow << "" << 0 << 0 << false;
    QTest::newRow("separator accepted")    << "12" << 2 << 0 << "." << 2 << dmin << dmax << accept << "12." << 3 << 0 << false;
    QTest::newRow("second separator")      << "12.0" << 4 << 0 << "." << 2 << dmin << dmax << swallow << "" << 0 << 0 << false;
    // Replacing everything with "." gives "0.0" with the decimal zero selected (start 2, length
    // 1), so the next digit overwrites it.
    QTest::newRow("separator replacing one")<< "12.0" << 0 << 4 << "." << 2 << dmin << dmax << accept << "0.0" << 2 << 1 << false;
    QTest::newRow("lone separator")        << "" << 0 << 0 << "." << 2 << dmin << dmax << accept << "0.0" << 2 << 1 << false;
    // The decimal places cannot grow past digits: a second zero fits, and a third is swallowed.
    QTest::newRow("decimal within digits") << "12.0" << 4 << 0 << "0" << 2 << dmin << dmax << accept << "12.00" << 5 << 0 << false;
    QTest::newRow("decimal beyond digits") << "12.00" << 5 << 0 << "0" << 2 << dmin << dmax << swallow << "" << 0 << 0 << false;
    // Digits can still be inserted before the separator while the decimal places are full.
    QTest::newRow("digit before separator")<< "12.00" << 2 << 0 << "3" << 2 << dmin << dmax << accept << "123.00" << 3 << 0 << false;
    // A nonzero decimal cannot be kept. The text "12.5" reads as invalid, becomes 0, and clamps to
    // min 0. The field then shows "0.00" fully selected and marked refused.
    QTest::newRow("non-zero decimal")      << "12." << 3 << 0 << "5" << 2 << qint64(0) << dmax << accept << "0.00" << 0 << 4 << true;
    // A minus is accepted only at position 0, only when no minus is present, and only when min is
    // negative. The min 0 and min 1 rows swallow it.
    QTest::newRow("minus at start")        << "12" << 0 << 0 << "-" << 0 << dmin << dmax << accept << "-12" << 1 << 0 << false;
    QTest::newRow("minus not at start")    << "12" << 1 << 0 << "-" << 0 << dmin << dmax << swallow << "" << 0 << 0 << false;
    QTest::newRow("minus at end")          << "12" << 2 << 0 << "-" << 0 << dmin << dmax << swallow << "" << 0 << 0 << false;
    QTest::newRow("second minus")          << "-12" << 0 << 0 << "-" << 0 << dmin << dmax << swallow << "" << 0 << 0 << false;
    QTest::newRow("minus min zero")        << "12" << 0 << 0 << "-" << 0 << qint64(0) << dmax << swallow << "" << 0 << 0 << false;
    QTest::newRow("minus min positive")    << "" << 0 << 0 << "-" << 0 << qint64(1) << dmax << swallow << "" << 0 << 0 << false;
    // A lone minus becomes "-0" with the 0 selected, so the next digit replaces it, as the "-0" to
    // "-5" row shows.
    QTest::newRow("lone minus")            << "" << 0 << 0 << "-" << 0 << dmin << dmax << accept << "-0" << 1 << 1 << false;
    QTest::newRow("lone minus over all")   << "123" << 0 << 3 << "-" << 0 << dmin << dmax << accept << "-0" << 1 << 1 << false;
    QTest::newRow("digit after minus zero")<< "-0" << 1 << 1 << "5" << 0 << dmin << dmax << accept << "-5" << 2 << 0 << false;
    // On refusal the text is replaced by the nearest bound and fully selected. 99 with 9 appended
    // is 999, above 100, so the field shows "100" over 0..3.
    QTest::newRow("above max refused")     << "99" << 2 << 0 << "9" << 0 << qint64(0) << qint64(100) << accept << "100" << 0 << 3 << true;
    // Appending 9 to "-9" gives -99, below -50, so the minimum is shown instead.
    QTest::newRow("below min refused")     << "-9" << 2 << 0 << "9" << 0 << qint64(-50) << qint64(100) << accept << "-50" << 0 << 3 << true;
    // The check runs on the very first digit: 5 is below min 10, so "10" replaces it at once.
    QTest::newRow("first digit below min") << "" << 0 << 0 << "5" << 0 << qint64(10) << qint64(100) << accept << "10" << 0 << 2 << true;
    // The refusal text uses separators and the digits setting: 999999 exceeds 100000 and is shown
    // as "100,000.00", all 10 characters selected.
    QTest::newRow("refusal with separators") << "99999" << 5 << 0 << "9" << 2 << qint64(0) << qint64(100000) << accept << "100,000.00" << 0 << 10 << true;
    // Appending to qint64 max overflows. The shown text is max with separators, which is 25
    // characters.
    QTest::newRow("overflow shows max")    << "9223372036854775807" << 19 << 0 << "1" << 0 << dmin << std::numeric_limits<qint64>::max() << accept << "9,223,372,036,854,775,807" << 0 << 25 << true;
    // Edge case: Min 1, Max 99999999.
    QTest::newRow("edge eighth digit")     << "1234567" << 7 << 0 << "8" << 0 << qint64(1) << qint64(99999999) << accept << "12345678" << 8 << 0 << false;
    // While typing, no separators are inserted ("12345678" stays plain). Only the refusal text is
    // formatted, so the ninth digit yields "99,999,999".
    QTest::newRow("edge ninth digit")      << "12345678" << 8 << 0 << "9" << 0 << qint64(1) << qint64(99999999) << accept << "99,999,999" << 0 << 10 << true;
    // A leading 0 is refused because 0 is below min 1, and the field shows "1".
    QTest::newRow("edge zero first")       << "" << 0 << 0 << "0" << 0 << qint64(1) << qint64(99999999) << accept << "1" << 0 << 1 << true;
    // clang-format on
}

void TestNumIntRules::types()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, key);
    QFETCH(int, digits);
    QFETCH(qint64, min);
    QFETCH(qint64, max);
    QFETCH(int, action);
    QFETCH(QString, resultText);
    QFETCH(int, resultStart);
    QFETCH(int, resultLength);
    QFETCH(bool, refused);

    // The default errorMessage suppresses messages (see noTextSuppressesMessage), so a real one is
    // set here. That lets showMessage be compared against refused.
    Settings settings;
    settings.digits = digits;
    settings.min = min;
    settings.max = max;
    settings.errorMessage = QStringLiteral("범위를 벗어났습니다");
    // type takes a single QChar, so each key string in the table must hold exactly one character.
    QCOMPARE(key.size(), 1);
    const TypingResult r = type(text, selStart, selLength, key.at(0), settings);
    QCOMPARE(int(r.action), action);
    // Only Accept carries new text and a new selection, so other actions stop after the action
    // check.
    if (r.action != Typing::Accept)
        return;
    QCOMPARE(r.text, resultText);
    QCOMPARE(r.selStart, resultStart);
    QCOMPARE(r.selLength, resultLength);
    QCOMPARE(r.refused, refused);
    QCOMPARE(r.showMessage, refused);
}

void TestNumIntRules::noTextSuppressesMessage()
{
    // Range [1,99999999] makes a ninth digit a refusal, which isolates the message decision.
    Settings settings;
    settings.min = 1;
    settings.max = 99999999;
    // Settings starts with errorMessage set to the noText() marker.
    QCOMPARE(settings.errorMessage, QStringLiteral("[No Text]"));
    // With the marker, the keystroke is still refused but asks for no message.
    TypingResult r = type(QStringLiteral("12345678"), 8, 0, QLatin1Char('9'), settings);
    QVERIFY(r.refused);
    QVERIFY(!r.showMessage);
    // Any other message text makes the same refusal request a message.
    settings.errorMessage = QStringLiteral("너무 큽니다");
    r = type(QStringLiteral("12345678"), 8, 0, QLatin1Char('9'), settings);
    QVERIFY(r.showMessage);
    // showsMessage is false for the noText() marker but true for a null QString, so clearing the
    // text does not suppress the message.
    QVERIFY(!showsMessage(noText()));
    QVERIFY(showsMessage(QString()));
}

// No widgets are needed, so the test runs without creating any Qt application object.
QTEST_APPLESS_MAIN(TestNumIntRules)
#include "TestNumIntRules.moc"
