#include "app/SignInState.h"
#include "common/Clock.h"
#include "customers/CustomerNumbering.h"
#include "customers/CustomerRecords.h"
#include "customers/gui/TFrmGoInput.h"
#include "data/TDm.h"
#include "support/ScratchDatabase.h"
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

private:
    std::unique_ptr<TFrmGoInput> openNewCustomer();

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    std::unique_ptr<CustomerRecords> m_records;
    ScriptedDialogs* m_dialogs = nullptr;
};

void TestFrmGoInput::init()
{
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
    Clock::setNowForTesting(std::nullopt);
}

std::unique_ptr<TFrmGoInput> TestFrmGoInput::openNewCustomer()
{
    QVariantMap row
        = CustomerNumbering::newCustomerDefaults("00001", QStringLiteral("문채원"), Clock::today());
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
    for (const QString& field : TFrmGoInput::restrictedFields())
        QCOMPARE(dialog->lineEdit(field)->isEnabled(), enabled);
    QVERIFY(dialog->lineEdit("Name")->isEnabled());
    QVERIFY(dialog->lineEdit("Hp")->isEnabled());
}

void TestFrmGoInput::numberFieldDropsSeparatorsOnFocus()
{
    auto dialog = openNewCustomer();
    QLineEdit* amount = dialog->lineEdit("Amount");
    QCOMPARE(amount->text(), QStringLiteral("1,234,567"));
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(amount, &focusIn);
    QCOMPARE(amount->text(), QStringLiteral("1234567"));
    QCOMPARE(dialog->values().value("Amount").toDouble(), 1234567.0);
}

void TestFrmGoInput::textInNumberFieldIsRefused()
{
    auto dialog = openNewCustomer();
    dialog->lineEdit("Point")->setText(QStringLiteral("천원"));
    dialog->okButton()->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("숫자를 입력하세요."));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void TestFrmGoInput::calendarChoiceComputesThisYearsBirthday()
{
    auto dialog = openNewCustomer();
    dialog->birthdayEdit()->setText("1990-08-15");
    dialog->list("bEm")->setCurrentText(QStringLiteral("음"));
    // Lunar 8-15 of 2026 is the solar 25 September.
    QCOMPARE(dialog->lineEdit("yBirthday")->text(), QStringLiteral("2026-09-25"));
    dialog->list("bEm")->setCurrentText(QStringLiteral("양"));
    QCOMPARE(dialog->lineEdit("yBirthday")->text(), QStringLiteral("2026-08-15"));
}

void TestFrmGoInput::emptyBirthdayKeepsItsBlankMask()
{
    auto dialog = openNewCustomer();
    dialog->list("bEm")->setCurrentText(QStringLiteral("음"));
    QVERIFY(dialog->lineEdit("yBirthday")->text().isEmpty());
    QCOMPARE(dialog->values().value("Birthday").toString(), QStringLiteral("    -  -  "));
}

QTEST_MAIN(TestFrmGoInput)
#include "TestFrmGoInput.moc"
