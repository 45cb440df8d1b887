/*
 * Checks that pressing F9 in each dialog that has a confirm button clicks that button exactly
 * once. dialogs() holds one entry per dialog: a row name, the caption the confirm button starts
 * with, and a function that builds the dialog over the test's TDm and home folder. The data
 * function turns each index into a row, and the test looks the entry up again by that index. init
 * gives each row a fresh ScratchDatabase and an opened TDm, with ScriptedDialogs installed first.
 */
#include "app/gui/TFrmLogIn.h"
#include "app/gui/TFrmSetup.h"
#include "app/gui/TFrmUser.h"
#include "app/gui/TFrmUserInput.h"
#include "customers/gui/TFrmFamilly.h"
#include "customers/gui/TFrmGoFind.h"
#include "customers/gui/TFrmZipcodeInput.h"
#include "data/TDm.h"
#include "office/gui/TFrmAcDelete.h"
#include "office/gui/TFrmAccountEdit.h"
#include "office/gui/TFrmDamdangInput.h"
#include "office/gui/TFrmGaejungInput.h"
#include "office/gui/TFrmSelectDamdang.h"
#include "salon/Reservations.h"
#include "salon/gui/TFrmSales.h"
#include "salon/gui/TFrmSaunpum.h"
#include "salon/gui/TFrmSetMenuInput.h"
#include "salon/gui/TFrmSisul.h"
#include "salon/gui/TFrmYeyakInput.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

namespace {

// One dialog under test: its row name, its confirm caption in UTF-8, and a factory that builds it
// as its screen does. The caller owns the returned dialog.
struct Opened
{
    const char* name;
    const char* confirmCaption;
    std::function<QDialog*(TDm&, const QString& home)> open;
};

// Customer row shared by the sale and gift dialogs.
const QVariantMap saleRow{{"Gono", "00001"}, {"Name", "윤아름"}, {"Gdate", "2026-12-15"}};

// Every dialog with a confirm button, opened as its screen opens it.
const std::vector<Opened>& dialogs()
{
    // Built on the first call and kept, so the data function and every test row index the same
    // list.
    static const std::vector<Opened> all{
        {"store settings", "확인", [](TDm& dm, const QString& home) { return new TFrmSetup(dm, home); }},
        {"store information", "확인", [](TDm& dm, const QString&) { return new TFrmUser(dm); }},
        {"new user", "확인", [](TDm& dm, const QString&) { return new TFrmUserInput(dm, std::nullopt, {}); }},
        {"changed user", "확인",
         [](TDm& dm, const QString&) {
             return new TFrmUserInput(dm, UserAccounts::User{1, "관리자", {}, "제한없음"}, {false, false});
         }},
        {"designer", "확인", [](TDm& dm, const QString&) { return new TFrmDamdangInput(dm, Designer{}); }},
        {"account title", "확인",
         [](TDm& dm, const QString&) { return new TFrmGaejungInput(dm, AccountTitle{}); }},
        {"account row", "저장",
         [](TDm& dm, const QString&) { return new TFrmAccountEdit(dm, AccountRow{}); }},
        {"period deletion", "삭  제",
         [](TDm& dm, const QString&) {
             return new TFrmAcDelete(dm, QDate(2026, 12, 1), QDate(2026, 12, 15));
         }},
        {"family member", "확인",
         [](TDm&, const QString&) {
             return new TFrmFamilly({{"Gono", "00001"}}, LunarMethod::OfficialTable);
         }},
        {"postal code", "적용", [](TDm&, const QString&) { return new TFrmZipcodeInput({}); }},
        {"menu item", "적용",
         [](TDm&, const QString&) {
             return new TFrmSetMenuInput(QStringLiteral("컷트"), QStringLiteral("일반"));
         }},
        {"treatment", "확인",
         [](TDm& dm, const QString&) {
             const QVariantMap customer{{"Gono", "00001"}, {"Name", "윤아름"}};
             return new TFrmSisul(dm, VisitRecording::PrepareVisitRow(customer, 6, {}, false), 1);
         }},
        {"sale", "확인", [](TDm& dm, const QString&) { return new TFrmSales(dm, saleRow, 1); }},
        {"gift", "확인", [](TDm& dm, const QString&) { return new TFrmSaunpum(dm, saleRow, 1); }},
        {"reservation", "확인",
         [](TDm& dm, const QString&) {
             return new TFrmYeyakInput(dm, Reservations::newReservation(QDate(2026, 12, 15)), {});
         }},
        {"sign-in", "로그인", [](TDm& dm, const QString& home) { return new TFrmLogIn(dm, home); }},
        {"customer search", "선택", [](TDm& dm, const QString&) { return new TFrmGoFind(dm, 5); }},
        {"designer choice", "선택", [](TDm& dm, const QString&) { return new TFrmSelectDamdang(dm); }},
    };
    return all;
}

// Returns the first button, in findChildren order, whose text begins with the caption, or null if
// none does. A button whose text only starts with the caption still matches.
QAbstractButton* buttonCaptioned(QDialog* dialog, const QString& caption)
{
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->text().startsWith(caption))
            return button;
    return nullptr;
}

} // namespace

class TestConfirmKey : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void f9PressesTheConfirmButton_data();
    void f9PressesTheConfirmButton();

private:
    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
};

void TestConfirmKey::init()
{
    ScriptedDialogs::install();
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_dm->open());
}

void TestConfirmKey::cleanup()
{
    // TDm is released before the database it was opened on.
    m_dm.reset();
    m_data.reset();
}

void TestConfirmKey::f9PressesTheConfirmButton_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(dialogs().size()); ++i)
        QTest::newRow(dialogs().at(i).name) << i;
}

void TestConfirmKey::f9PressesTheConfirmButton()
{
    QFETCH(int, index);
    const Opened& opened = dialogs().at(index);
    // The dialog is owned here and destroyed at the end of the row, before cleanup releases TDm.
    std::unique_ptr<QDialog> dialog(opened.open(*m_dm, m_data->home().path()));
    dialog->show();
    QAbstractButton* confirm = buttonCaptioned(dialog.get(), QString::fromUtf8(opened.confirmCaption));
    QVERIFY(confirm);
    QSignalSpy pressed(confirm, &QAbstractButton::clicked);
    Keyboard::press(dialog.get(), Qt::Key_F9);
    // Exactly one click means F9 pressed the confirm button once, not zero or two times.
    QCOMPARE(pressed.count(), 1);
}

QTEST_MAIN(TestConfirmKey)
#include "TestConfirmKey.moc"
