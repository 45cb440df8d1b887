/*
 * Exercises the customer entry dialog on a new customer whose defaults come from CustomerNumbering
 * plus a preset amount. It covers field rights by sign-in level, number formatting and range
 * checks, the birthday calendars, the Enter walk through every field including the postal lookup,
 * and byte limits on text. init fixes the clock so this year's birthday is predictable. cleanup
 * releases the records, data module and database in reverse order of creation, then frees the
 * clock. Message boxes go through ScriptedDialogs; each refusal case checks its last text while
 * the dialog stays open.
 */
#include "common/Clock.h"
#include "customers/CustomerNumbering.h"
#include "customers/CustomerRecords.h"
#include "customers/gui/LeapMonthBox.h"
#include "customers/gui/TFrmGoInput.h"
#include "customers/gui/TFrmPostFind.h"
#include "data/RowStore.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "settings/SignInState.h"
#include "settings/UserRights.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestFrmGoInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void restrictedUserCannotChangeMoneyAndCounters_data();
    void restrictedUserCannotChangeMoneyAndCounters();
    void numberFieldDropsSeparatorsOnFocus();
    void textInNumberFieldIsRefused();
    void calendarChoiceComputesThisYearsBirthday();
    void emptyBirthdayKeepsItsBlankMask();
    void leapMonthBirthdayByKeys();
    void enterAloneWalksToOkThroughThePostalLookup();
    void unknownTownSaysSoAndStays();
    void numbersOutOfRangeAreRefused_data();
    void numbersOutOfRangeAreRefused();
    void textLongerThanItsFieldCannotBeTyped();

private:
    std::unique_ptr<TFrmGoInput> openNewCustomer();

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    std::unique_ptr<CustomerRecords> m_records;
    ScriptedDialogs* m_dialogs = nullptr;
};

void TestFrmGoInput::init()
{
    // A fixed now makes this year's birthday, computed from the birth date, the same on every run.
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    m_data = std::make_unique<ScratchDatabase>();
    m_dm = std::make_unique<TDm>(m_data->db());
    m_records = std::make_unique<CustomerRecords>(m_data->db());
    m_dialogs = ScriptedDialogs::install();
    SignInState::current() = {true, QStringLiteral("마스터"), QStringLiteral("제한없음")};
}

void TestFrmGoInput::cleanup()
{
    m_records.reset();
    m_dm.reset();
    m_data.reset();
    // Clears the fixed time so later code reads the real clock.
    Clock::setNowForTesting(std::nullopt);
}

std::unique_ptr<TFrmGoInput> TestFrmGoInput::openNewCustomer()
{
    QVariantMap row
        = CustomerNumbering::newCustomerDefaults("00001", QStringLiteral("문채원"), Clock::today());
    // A seven-digit amount lets the field show thousands separators.
    row.insert("Amount", 1234567.0);
    auto dialog = std::make_unique<TFrmGoInput>(*m_dm, *m_records, 0, row);
    dialog->show();
    return dialog;
}

void TestFrmGoInput::restrictedUserCannotChangeMoneyAndCounters_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("restricted") << "기능제한" << false;
    QTest::newRow("unrestricted") << "제한없음" << true;
}

void TestFrmGoInput::restrictedUserCannotChangeMoneyAndCounters()
{
    QFETCH(QString, level);
    QFETCH(bool, enabled);
    SignInState::current().SignedInLevel = level;
    auto dialog = openNewCustomer();
    // Every field that the restricted level locks must be disabled at that level and enabled at
    // the unrestricted one.
    for (const QString& field : UserRights::lockedCustomerFields(UserRights::restrictedLevel))
        QCOMPARE(dialog->lineEdit(field)->isEnabled(), enabled);
    // Name and mobile stay editable at either level.
    QVERIFY(dialog->lineEdit("Name")->isEnabled());
    QVERIFY(dialog->lineEdit("Hp")->isEnabled());
}

void TestFrmGoInput::numberFieldDropsSeparatorsOnFocus()
{
    auto dialog = openNewCustomer();
    QLineEdit* amount = dialog->lineEdit("Amount");
    // The amount is shown with separators until the field gets focus.
    QCOMPARE(amount->text(), QStringLiteral("1,234,567"));
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(amount, &focusIn);
    QCOMPARE(amount->text(), QStringLiteral("1234567"));
    // values() reads the number back without its separators.
    QCOMPARE(dialog->values().value("Amount").toDouble(), 1234567.0);
}

void TestFrmGoInput::textInNumberFieldIsRefused()
{
    auto dialog = openNewCustomer();
    dialog->lineEdit("Point")->setText(QStringLiteral("천원"));
    // OK checks the number fields; text in one shows the message, and the dialog neither closes
    // nor accepts.
    dialog->okButton()->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("숫자를 입력하세요."));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void TestFrmGoInput::calendarChoiceComputesThisYearsBirthday()
{
    auto dialog = openNewCustomer();
    dialog->birthdayEdit()->setText("1990-08-15");
    // Choosing lunar converts the birth month and day to this year's solar date, while solar takes
    // them as they stand.
    dialog->list("bEm")->setCurrentText(QStringLiteral("음"));
    // Lunar 8-15 of 2026 is the solar 25 September.
    QCOMPARE(dialog->lineEdit("yBirthday")->text(), QStringLiteral("2026-09-25"));
    dialog->list("bEm")->setCurrentText(QStringLiteral("양"));
    QCOMPARE(dialog->lineEdit("yBirthday")->text(), QStringLiteral("2026-08-15"));
}

void TestFrmGoInput::leapMonthBirthdayByKeys()
{
    // 2025 has a leap month 6.
    Clock::setNowForTesting(QDateTime(QDate(2025, 3, 1), QTime(10, 0)));
    auto dialog = openNewCustomer();
    QWidget* w = dialog.get();
    // The leap box is disabled until a lunar birthday makes it meaningful.
    QVERIFY(!dialog->leapBox("bYun")->isEnabled());
    dialog->birthdayEdit()->setFocus();
    // Puts the cursor at the start of the mask so the eight digits fill year, month and day.
    dialog->birthdayEdit()->home(false);
    Keyboard::type(w, "19870610");
    Keyboard::press(w, Qt::Key_Return);
    // Enter after the birthday moves on to the calendar list.
    QCOMPARE(Keyboard::focusOf(w), dialog->list("bEm"));
    // A new customer's list starts blank: "양", then "음".
    Keyboard::pressTimes(w, Qt::Key_Down, 2);
    QCOMPARE(dialog->list("bEm")->currentText(), QStringLiteral("음"));
    // Lunar without the leap flag gives this year's solar date for the ordinary sixth month.
    QCOMPARE(dialog->lineEdit("yBirthday")->text(), QStringLiteral("2025-07-04"));
    Keyboard::press(w, Qt::Key_Return);
    QCOMPARE(Keyboard::focusOf(w), dialog->leapBox("bYun"));
    // Space ticks the leap box, which recomputes the date from the leap sixth month, about a month
    // later.
    Keyboard::press(w, Qt::Key_Space);
    QCOMPARE(dialog->lineEdit("yBirthday")->text(), QStringLiteral("2025-08-03"));
    Keyboard::press(w, Qt::Key_Return);
    // Enter on the leap box moves past it to the wedding day.
    QCOMPARE(Keyboard::focusOf(w), dialog->marrydayEdit());
    const QVariantMap values = dialog->values();
    QCOMPARE(values.value("bEm").toString(), QStringLiteral("음"));
    QCOMPARE(values.value("bYun").toString(), QStringLiteral("윤"));
    // The wedding day's leap flag stays empty because only the birthday box was ticked.
    QCOMPARE(values.value("mYun").toString(), QString());
}

void TestFrmGoInput::emptyBirthdayKeepsItsBlankMask()
{
    auto dialog = openNewCustomer();
    dialog->list("bEm")->setCurrentText(QStringLiteral("음"));
    // With an empty birthday, the lunar choice computes no date.
    QVERIFY(dialog->lineEdit("yBirthday")->text().isEmpty());
    // The blank mask is stored as it is, not as an empty string.
    QCOMPARE(dialog->values().value("Birthday").toString(), QStringLiteral("    -  -  "));
}

void TestFrmGoInput::enterAloneWalksToOkThroughThePostalLookup()
{
    // A single postal row, so the town search in the walk finds exactly one entry.
    RowStore(m_data->db())
        .insert(TableCatalogue::get("Zipcode"),
                {{"Zipcode", "135-080"},
                 {"Sido", "서울"},
                 {"Gugun", "강남구"},
                 {"Dong", "역삼동"},
                 {"abulk", "한빛빌딩"}});
    auto dialog = openNewCustomer();
    QWidget* w = dialog.get();
    // A new customer opens with the name field focused and already filled, so Enter keeps the
    // name.
    QCOMPARE(Keyboard::focusOf(w), dialog->lineEdit("Name"));
    Keyboard::press(w, Qt::Key_Return);
    Keyboard::type(w, "02-555-1234");
    Keyboard::press(w, Qt::Key_Return);
    Keyboard::type(w, "010-1234-5678");
    // From the mobile field, two Enters reach the birthday.
    Keyboard::pressTimes(w, Qt::Key_Return, 2);
    QCOMPARE(Keyboard::focusOf(w), dialog->birthdayEdit());
    dialog->birthdayEdit()->home(false);
    Keyboard::type(w, "19900815");
    // enterUntil keeps pressing Enter until the postal field has focus, and fails after five
    // presses.
    QVERIFY(Keyboard::enterUntil(w, dialog->lineEdit("Zipcode"), 5));
    Keyboard::type(w, QStringLiteral("역삼"));
    // Enter in the postal field with a town typed opens the postal finder; the handler takes its
    // first row with Enter.
    onNextDialog<TFrmPostFind>([](TFrmPostFind* finder) { Keyboard::press(finder, Qt::Key_Return); });
    Keyboard::press(w, Qt::Key_Return);
    // Choosing fills the postal code and the first address, then moves on to the second address
    // line.
    QCOMPARE(Keyboard::focusOf(w), dialog->lineEdit("Addr2"));
    QStringList passed;
    // Up to forty Enters reach OK. passed collects the fields on the way, and the check proves
    // that memo, the counters and e-mail are not skipped.
    QVERIFY(Keyboard::enterUntil(w, dialog->okButton(), 40, &passed));
    QVERIFY2(passed.contains("Memo") && passed.contains("cnt10") && passed.contains("Email"),
             qPrintable(passed.join(',')));
    Keyboard::press(w, Qt::Key_Return);

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    const QVariantMap stored = dialog->values();
    QCOMPARE(stored.value("Name").toString(), QStringLiteral("문채원"));
    QCOMPARE(stored.value("Tel").toString(), QStringLiteral("02-555-1234"));
    QCOMPARE(stored.value("Hp").toString(), QStringLiteral("010-1234-5678"));
    QCOMPARE(stored.value("Birthday").toString(), QStringLiteral("1990-08-15"));
    QCOMPARE(stored.value("Zipcode").toString(), QStringLiteral("135-080"));
    // The first address holds the parts as the finder built them, trailing blanks included.
    QCOMPARE(stored.value("Addr1").toString(), QStringLiteral("서울 강남구 역삼동  "));
    // The postal row's building field goes to the second address line.
    QCOMPARE(stored.value("Addr2").toString(), QStringLiteral("한빛빌딩"));
    // The preset amount passes through the whole walk untouched.
    QCOMPARE(stored.value("Amount").toDouble(), 1234567.0);
}

void TestFrmGoInput::unknownTownSaysSoAndStays()
{
    auto dialog = openNewCustomer();
    dialog->lineEdit("Zipcode")->setFocus();
    Keyboard::type(dialog.get(), QStringLiteral("없는동"));
    Keyboard::press(dialog.get(), Qt::Key_Return);
    // The postal table is empty, so the search shows the message, focus stays in the postal field
    // and the dialog stays open.
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("자료가 없습니다."));
    QCOMPARE(Keyboard::focusOf(dialog.get()), dialog->lineEdit("Zipcode"));
    QVERIFY(dialog->isVisible());
}

void TestFrmGoInput::numbersOutOfRangeAreRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString notANumber = QStringLiteral("숫자를 입력하세요.");
    // inf, nan and exponent forms are refused as non-numbers, even though a floating-point parser
    // would read them.
    QTest::newRow("infinity") << "Amount"
                              << "inf" << notANumber;
    QTest::newRow("not a number") << "Point"
                                  << "nan" << notANumber;
    QTest::newRow("exponent") << "Amount"
                              << "1e20" << notANumber;
    // Money beyond its range gets a message naming the field. A counter past 32 bits gets the bare
    // range message, and a fraction in a counter counts as not a number.
    QTest::newRow("huge money") << "Amount"
                                << "100000000000000000000"
                                << "매출금액: 입력할 수 있는 범위를 넘었습니다.";
    QTest::newRow("counter beyond 32 bits") << "cnt1"
                                            << "99999999999"
                                            << "입력할 수 있는 범위를 넘었습니다.";
    QTest::newRow("fraction in a counter") << "IssueCnt"
                                           << "1.5" << notANumber;
}

void TestFrmGoInput::numbersOutOfRangeAreRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    auto dialog = openNewCustomer();
    dialog->lineEdit(field)->setFocus();
    // Ctrl+A selects the prefilled text so the typed value replaces it.
    Keyboard::press(dialog.get(), Qt::Key_A, Qt::ControlModifier);
    Keyboard::type(dialog.get(), typed);
    // F9 confirms the form and runs the checks without walking through the fields with Enter.
    Keyboard::press(dialog.get(), Qt::Key_F9);
    QCOMPARE(m_dialogs->lastText(), message);
    QVERIFY(dialog->isVisible());
    // After the message, focus returns to the refused field.
    QCOMPARE(Keyboard::focusOf(dialog.get()), dialog->lineEdit(field));
}

void TestFrmGoInput::textLongerThanItsFieldCannotBeTyped()
{
    auto dialog = openNewCustomer();
    QLineEdit* name = dialog->lineEdit("Name");
    name->clear();
    // 30 bytes: fifteen syllables fit, the sixteenth does not.
    for (int i = 0; i < 16; ++i)
        Keyboard::type(dialog.get(), QStringLiteral("가"));
    // Each syllable takes two bytes, so the sixteenth would make 32 and is refused.
    QCOMPARE(name->text(), QString(15, QChar(0xAC00)));
    // Characters outside the code page are refused, not stored as "?".
    dialog->lineEdit("Email")->setFocus();
    Keyboard::type(dialog.get(), QStringLiteral("a😀b"));
    // The whole typed text is dropped, the plain letters around the character included.
    QCOMPARE(dialog->lineEdit("Email")->text(), QString());
    Keyboard::type(dialog.get(), "ab");
    // Plain letters on their own are kept.
    QCOMPARE(dialog->lineEdit("Email")->text(), QStringLiteral("ab"));
}

QTEST_MAIN(TestFrmGoInput)
#include "TestFrmGoInput.moc"
