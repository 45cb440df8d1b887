/*
 * Tests TNumIntEdit, an integer field with a minimum, a maximum, a number of decimals, an error
 * message and a format string. init builds a new window for each test, holding the edit and a
 * QLineEdit that starts with the focus. focusEdit and focusOther move the focus in and out so the
 * tests can watch the field switch between two forms. With the focus, it shows plain digits with
 * everything selected; without it, it shows thousands separators and fixed decimals. The tests
 * check the defaults and property names, key filtering, clamping to the range with a warning, and
 * how the minimum and maximum setters stay consistent with each other.
 */
#include "common/gui/TNumIntEdit.h"
#include "support/gui/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

namespace {
// The warning text expected when setMinimum is given a value above the maximum.
const QString MinMessage = QStringLiteral("Min-Value has to be less than or equal to Max-Value !");
// The warning text expected when setMaximum is given a value below the minimum.
const QString MaxMessage = QStringLiteral("Max-Value has to be greater than or equal to Min-Value !");
// Set as the edit's error message; it is the text that range warnings must show.
const QString RangeMessage = QStringLiteral("입력 범위를 벗어났습니다");
} // namespace

class TestNumIntEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaults();
    void propertiesByName();
    void digitsCappedAt18();
    void focusShowsPlainAndSelectsAll();
    void settingValueClampsWithMessage();
    void edgeNinthDigitShowsMax();
    void edgeEmptyReadsAsMin();
    void minusRefusedWhenMinNotNegative();
    void minusOnlyAtVeryStart();
    void loneMinusBecomesMinusZero();
    void secondSeparatorSwallowed();
    void separatorSwallowedWithoutDigits();
    void loneSeparatorBecomesZeroPointZero();
    void otherKeysSwallowedControlKeysPassed();
    void firstDigitBelowMinRefused();
    void noTextShowsNoMessage();
    void minAboveMaxSetter();
    void maxBelowMinSetter();

private:
    void focusEdit();
    void focusOther();

    ScriptedDialogs* m_dialogs = nullptr;
    std::unique_ptr<QWidget> m_window;
    TNumIntEdit* m_edit = nullptr;
    QLineEdit* m_other = nullptr;
};

void TestNumIntEdit::init()
{
    m_dialogs = ScriptedDialogs::install();
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    m_edit = new TNumIntEdit(m_window.get());
    m_other = new QLineEdit(m_window.get());
    layout->addWidget(m_edit);
    layout->addWidget(m_other);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Starting each test with the focus elsewhere means focusEdit always causes a real focus-in.
    m_other->setFocus(Qt::OtherFocusReason);
    // Focus changes can be delivered later, so the test waits for them.
    QTRY_VERIFY(m_other->hasFocus());
}

void TestNumIntEdit::cleanup()
{
    // Deleting the window also deletes the edit and the other field, which it owns, so the raw
    // pointers are cleared as well.
    m_window.reset();
    m_edit = nullptr;
    m_other = nullptr;
}

void TestNumIntEdit::focusEdit()
{
    m_edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_edit->hasFocus());
}

void TestNumIntEdit::focusOther()
{
    m_other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!m_edit->hasFocus());
}

void TestNumIntEdit::defaults()
{
    QCOMPARE(m_edit->digits(), 0);
    QCOMPARE(m_edit->value(), qint64(0));
    QCOMPARE(m_edit->minimum(), qint64(-2147483647));
    QCOMPARE(m_edit->maximum(), qint64(2147483647));
    // With this default error message, noTextShowsNoMessage expects clamping to stay silent.
    QCOMPARE(m_edit->errorMessage(), QStringLiteral("[No Text]"));
    QCOMPARE(m_edit->formatStr(), QStringLiteral("%10n"));
    // The value 0 with no decimals and no separators needed.
    QCOMPARE(m_edit->text(), QStringLiteral("0"));
    QVERIFY(m_edit->alignment() & Qt::AlignRight);
}

void TestNumIntEdit::propertiesByName()
{
    QVERIFY(m_edit->setProperty("Min", qint64(1)));
    QVERIFY(m_edit->setProperty("Max", qint64(99999999)));
    QVERIFY(m_edit->setProperty("Digits", 2));
    QVERIFY(m_edit->setProperty("Value", qint64(1234567)));
    QVERIFY(m_edit->setProperty("ErrorMessage", RangeMessage));
    QVERIFY(m_edit->setProperty("FormatStr", QStringLiteral("%8n")));
    QCOMPARE(m_edit->property("Min").toLongLong(), 1);
    QCOMPARE(m_edit->property("Max").toLongLong(), 99999999);
    QCOMPARE(m_edit->property("Digits").toInt(), 2);
    QCOMPARE(m_edit->property("Value").toLongLong(), 1234567);
    QCOMPARE(m_edit->property("ErrorMessage").toString(), RangeMessage);
    QCOMPARE(m_edit->property("FormatStr").toString(), QStringLiteral("%8n"));
    // Digits 2 adds two decimals, and without the focus the thousands separators show.
    QCOMPARE(m_edit->text(), QStringLiteral("1,234,567.00"));
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestNumIntEdit::digitsCappedAt18()
{
    m_edit->setDigits(25);
    QCOMPARE(m_edit->digits(), 18);
    m_edit->setValue(7);
    // Eighteen zeros after the point, which is the cap; the value itself stays an integer.
    QCOMPARE(m_edit->text(), QStringLiteral("7.") + QString(18, QLatin1Char('0')));
    QCOMPARE(m_edit->value(), qint64(7));
}

void TestNumIntEdit::focusShowsPlainAndSelectsAll()
{
    m_edit->setValue(-1234567);
    QCOMPARE(m_edit->text(), QStringLiteral("-1,234,567"));
    focusEdit();
    // With the focus, the separators disappear and the whole number is selected.
    QCOMPARE(m_edit->text(), QStringLiteral("-1234567"));
    QCOMPARE(m_edit->selectedText(), QStringLiteral("-1234567"));
    focusOther();
    QCOMPARE(m_edit->text(), QStringLiteral("-1,234,567"));
    QCOMPARE(m_edit->value(), qint64(-1234567));

    // Typing replaces the selected text; leaving shows the separators.
    focusEdit();
    // The selection is replaced by the typed digits.
    QTest::keyClicks(m_edit, QStringLiteral("2345678"));
    QCOMPARE(m_edit->text(), QStringLiteral("2345678"));
    focusOther();
    QCOMPARE(m_edit->text(), QStringLiteral("2,345,678"));
    QCOMPARE(m_edit->value(), qint64(2345678));
}

void TestNumIntEdit::settingValueClampsWithMessage()
{
    m_edit->setMinimum(-10);
    m_edit->setMaximum(100);
    m_edit->setErrorMessage(RangeMessage);
    m_dialogs->clear();
    // 500 is above the maximum of 100, so the value becomes 100 and one warning appears.
    m_edit->setValue(500);
    QCOMPARE(m_edit->value(), qint64(100));
    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->shown().first().kind, QStringLiteral("warn"));
    QCOMPARE(m_dialogs->lastText(), RangeMessage);
    // -500 is clamped to the minimum of -10 with a second warning.
    m_edit->setValue(-500);
    QCOMPARE(m_edit->value(), qint64(-10));
    QCOMPARE(m_dialogs->shown().size(), 2);
    // 50 is in range, so the count stays at two.
    m_edit->setValue(50);
    QCOMPARE(m_dialogs->shown().size(), 2);
}

void TestNumIntEdit::edgeNinthDigitShowsMax()
{
    m_edit->setMinimum(1);
    m_edit->setMaximum(99999999);
    m_edit->setErrorMessage(RangeMessage);
    m_dialogs->clear();
    focusEdit();
    // Eight digits give 12345678, which is within the maximum of 99999999, so no warning yet.
    QTest::keyClicks(m_edit, QStringLiteral("12345678"));
    QCOMPARE(m_edit->text(), QStringLiteral("12345678"));
    QVERIFY(m_dialogs->shown().isEmpty());
    // A ninth digit would make 123456789, which is above the maximum. Instead the field takes the
    // maximum, shows it with separators, selects it, and warns once.
    QTest::keyClick(m_edit, Qt::Key_9);
    QCOMPARE(m_edit->value(), qint64(99999999));
    QCOMPARE(m_edit->text(), QStringLiteral("99,999,999"));
    QCOMPARE(m_edit->selectedText(), m_edit->text());
    QCOMPARE(m_dialogs->texts(), QStringList{RangeMessage});
    QCOMPARE(m_dialogs->shown().first().kind, QStringLiteral("warn"));
    // The next digit replaces the selection.
    QTest::keyClick(m_edit, Qt::Key_5);
    // The selected maximum is replaced by the typed digit, and leaving keeps 5.
    QCOMPARE(m_edit->text(), QStringLiteral("5"));
    focusOther();
    QCOMPARE(m_edit->value(), qint64(5));
}

void TestNumIntEdit::edgeEmptyReadsAsMin()
{
    m_edit->setMinimum(1);
    m_edit->setMaximum(99999999);
    m_edit->setValue(345);
    focusEdit();
    QCOMPARE(m_edit->selectedText(), QStringLiteral("345"));
    // Clearing the selected text leaves the field empty, and an empty field reads as the minimum,
    // 1.
    QTest::keyClick(m_edit, Qt::Key_Backspace);
    QCOMPARE(m_edit->text(), QString());
    QCOMPARE(m_edit->value(), qint64(1));
    focusOther();
    // On leaving, the empty field shows the minimum it was read as.
    QCOMPARE(m_edit->text(), QStringLiteral("1"));
    m_edit->setText(QString());
    QCOMPARE(m_edit->value(), qint64(1));
}

void TestNumIntEdit::minusRefusedWhenMinNotNegative()
{
    m_edit->setMinimum(0);
    m_edit->setValue(12);
    focusEdit();
    QTest::keyClick(m_edit, Qt::Key_Home);
    // With the minimum at 0, a minus at the start is refused.
    QTest::keyClick(m_edit, '-');
    QCOMPARE(m_edit->text(), QStringLiteral("12"));

    // Once the minimum is negative, the same key is taken even while the field has the focus.
    m_edit->setMinimum(-100);
    QTest::keyClick(m_edit, Qt::Key_Home);
    QTest::keyClick(m_edit, '-');
    QCOMPARE(m_edit->text(), QStringLiteral("-12"));
    QCOMPARE(m_edit->value(), qint64(-12));
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestNumIntEdit::minusOnlyAtVeryStart()
{
    focusEdit();
    // The minus after the digits is dropped, leaving 123.
    QTest::keyClicks(m_edit, QStringLiteral("12-3"));
    QCOMPARE(m_edit->text(), QStringLiteral("123"));
    QTest::keyClick(m_edit, Qt::Key_Left);
    // A minus before the last digit is also dropped.
    QTest::keyClick(m_edit, '-');
    QCOMPARE(m_edit->text(), QStringLiteral("123"));
    QTest::keyClick(m_edit, Qt::Key_Home);
    QTest::keyClick(m_edit, '-');
    QCOMPARE(m_edit->text(), QStringLiteral("-123"));
    // A second "-" is swallowed even at the start.
    QTest::keyClick(m_edit, Qt::Key_Home);
    QTest::keyClick(m_edit, '-');
    QCOMPARE(m_edit->text(), QStringLiteral("-123"));
    focusOther();
    QCOMPARE(m_edit->value(), qint64(-123));
}

void TestNumIntEdit::loneMinusBecomesMinusZero()
{
    m_edit->setValue(55);
    focusEdit();
    // With 55 all selected, a minus replaces it with -0 and selects the 0 from position 1, so the
    // next digits replace the zero.
    QTest::keyClick(m_edit, '-');
    QCOMPARE(m_edit->text(), QStringLiteral("-0"));
    QCOMPARE(m_edit->selectedText(), QStringLiteral("0"));
    QCOMPARE(m_edit->selectionStart(), 1);
    QTest::keyClicks(m_edit, QStringLiteral("42"));
    QCOMPARE(m_edit->text(), QStringLiteral("-42"));
    focusOther();
    QCOMPARE(m_edit->text(), QStringLiteral("-42"));
    QCOMPARE(m_edit->value(), qint64(-42));
}

void TestNumIntEdit::secondSeparatorSwallowed()
{
    m_edit->setDigits(2);
    QCOMPARE(m_edit->text(), QStringLiteral("0.00"));
    focusEdit();
    // The second point is dropped, leaving one separator.
    QTest::keyClicks(m_edit, QStringLiteral("12.."));
    QCOMPARE(m_edit->text(), QStringLiteral("12."));
    QTest::keyClicks(m_edit, QStringLiteral("000"));
    QCOMPARE(m_edit->text(), QStringLiteral("12.00")); // the third decimal is swallowed
    focusOther();
    QCOMPARE(m_edit->text(), QStringLiteral("12.00"));
    // The decimals are shown only; the value is the integer 12.
    QCOMPARE(m_edit->value(), qint64(12));
}

void TestNumIntEdit::separatorSwallowedWithoutDigits()
{
    focusEdit();
    QTest::keyClicks(m_edit, QStringLiteral("1.5"));
    // With no decimals set, the point is dropped, so "1.5" becomes 15 without a warning.
    QCOMPARE(m_edit->text(), QStringLiteral("15"));
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestNumIntEdit::loneSeparatorBecomesZeroPointZero()
{
    m_edit->setDigits(1);
    focusEdit();
    // With one decimal, a lone point gives 0.0 and selects the trailing 0 at position 2.
    QTest::keyClick(m_edit, '.');
    QCOMPARE(m_edit->text(), QStringLiteral("0.0"));
    QCOMPARE(m_edit->selectionStart(), 2);
    QCOMPARE(m_edit->selectedText(), QStringLiteral("0"));
}

void TestNumIntEdit::otherKeysSwallowedControlKeysPassed()
{
    focusEdit();
    // Letters, the space and the comma are dropped, so only 1 and 2 get in.
    QTest::keyClicks(m_edit, QStringLiteral("1a2 ,x"));
    // keyClicks takes Latin-1 only; a Hangul syllable arrives as a key with text.
    QTest::sendKeyEvent(QTest::Click, m_edit, Qt::Key_unknown, QStringLiteral("가"), Qt::NoModifier);
    QTest::keyClick(m_edit, Qt::Key_3);
    QCOMPARE(m_edit->text(), QStringLiteral("123"));
    // Backspace and Delete still edit: Backspace removes the 3, and Delete at the start removes
    // the 1.
    QTest::keyClick(m_edit, Qt::Key_Backspace);
    QCOMPARE(m_edit->text(), QStringLiteral("12"));
    QTest::keyClick(m_edit, Qt::Key_Home);
    QTest::keyClick(m_edit, Qt::Key_Delete);
    QCOMPARE(m_edit->text(), QStringLiteral("2"));
}

void TestNumIntEdit::firstDigitBelowMinRefused()
{
    m_edit->setMinimum(10);
    m_edit->setMaximum(1000);
    m_edit->setErrorMessage(RangeMessage);
    m_dialogs->clear();
    focusEdit();
    // A first digit of 5 is below the minimum of 10, so the field shows 10 selected and warns
    // once.
    QTest::keyClick(m_edit, Qt::Key_5);
    QCOMPARE(m_edit->text(), QStringLiteral("10"));
    QCOMPARE(m_edit->selectedText(), QStringLiteral("10"));
    QCOMPARE(m_dialogs->texts(), QStringList{RangeMessage});
}

void TestNumIntEdit::noTextShowsNoMessage()
{
    m_edit->setMinimum(1);
    m_edit->setMaximum(99999999);
    m_dialogs->clear();
    focusEdit();
    // Nine digits clamp to the maximum as before, but the default error message suppresses the
    // warning.
    QTest::keyClicks(m_edit, QStringLiteral("123456789"));
    QCOMPARE(m_edit->text(), QStringLiteral("99,999,999"));
    // 0 is below the minimum and is clamped to 1, again with no warning.
    m_edit->setValue(0);
    QCOMPARE(m_edit->value(), qint64(1));
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestNumIntEdit::minAboveMaxSetter()
{
    m_edit->setMinimum(0);
    m_edit->setMaximum(100);
    m_edit->setValue(50);
    m_dialogs->clear();
    // A minimum of 200 is above the maximum of 100, so a warning is shown and the minimum is set
    // to 100. The value 50 is then clamped up to 100.
    m_edit->setMinimum(200);
    QCOMPARE(m_dialogs->texts(), QStringList{MinMessage});
    QCOMPARE(m_dialogs->shown().first().kind, QStringLiteral("warn"));
    QCOMPARE(m_edit->minimum(), qint64(100));
    QCOMPARE(m_edit->maximum(), qint64(100));
    QCOMPARE(m_edit->value(), qint64(100));
    QCOMPARE(m_edit->text(), QStringLiteral("100"));
}

void TestNumIntEdit::maxBelowMinSetter()
{
    m_edit->setMinimum(10);
    m_edit->setMaximum(1000);
    m_edit->setValue(500);
    m_dialogs->clear();
    // A maximum of 5 is below the minimum of 10, so the maximum becomes 10 and the value 500 is
    // clamped down to 10.
    m_edit->setMaximum(5);
    QCOMPARE(m_dialogs->texts(), QStringList{MaxMessage});
    QCOMPARE(m_edit->maximum(), qint64(10));
    QCOMPARE(m_edit->value(), qint64(10));
    // A valid change clamps the value anew without a message.
    m_edit->setMaximum(2000);
    m_edit->setValue(1500);
    m_dialogs->clear();
    // Lowering the maximum to 1200, which is still valid, clamps 1500 silently, unlike setValue,
    // which warns.
    m_edit->setMaximum(1200);
    QCOMPARE(m_edit->value(), qint64(1200));
    QVERIFY(m_dialogs->shown().isEmpty());
}

QTEST_MAIN(TestNumIntEdit)
#include "TestNumIntEdit.moc"
