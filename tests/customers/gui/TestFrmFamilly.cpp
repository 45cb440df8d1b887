/*
 * Tests the family-member dialog TFrmFamilly, both on its own and as opened from the customer
 * window's toolbar and register controller. init fixes the clock at 2026-12-15, stores customer
 * 00001 and sets a signed-in state before any window is built. The window-driven tests script the
 * modal dialog with onNextDialog before triggering it, then check the Gomast2 rows in the
 * database. The stand-alone tests check when yBirthday is recomputed and how the leap-month box
 * behaves.
 */
#include "app/gui/TFrmCustomer.h"
#include "common/Clock.h"
#include "customers/gui/LeapMonthBox.h"
#include "customers/gui/RegisterController.h"
#include "customers/gui/RegisterPanel.h"
#include "customers/gui/TFrmFamilly.h"
#include "data/RowStore.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "data/gui/DataGrid.h"
#include "settings/SignInState.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestFrmFamilly : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addedMemberIsStoredWithBlankBirthdayMask();
    void cancelledMemberLeavesNoRow();
    void editChangesTheSelectedMember();
    void calendarChangeRecomputesOnlyThen();
    void leapTickCountsOnlyForLunarBirthdays();
    void enterAloneWalksToOkAndStores();

private:
    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
};

void TestFrmFamilly::init()
{
    // The fixed clock makes every this-year birthday fall in 2026; cleanup resets it.
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    m_data = std::make_unique<ScratchDatabase>();
    RowStore(m_data->db())
        .insert(TableCatalogue::get("GoMast"), {{"Gono", "00001"}, {"Name", QStringLiteral("오지은")}});
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_dm->open());
    ScriptedDialogs::install();
    SignInState::current() = {true, QStringLiteral("마스터"), QStringLiteral("제한없음")};
}

void TestFrmFamilly::cleanup()
{
    m_dm.reset();
    m_data.reset();
    Clock::setNowForTesting(std::nullopt);
}

void TestFrmFamilly::addedMemberIsStoredWithBlankBirthdayMask()
{
    TFrmCustomer window(*m_dm, m_data->home().path());
    window.show();
    onNextDialog<TFrmFamilly>([](TFrmFamilly* dialog) {
        dialog->lineEdit("Name2")->setText(QStringLiteral("오하늘"));
        dialog->lineEdit("Relation")->setText(QStringLiteral("딸"));
        dialog->okButton()->click();
    });
    window.toolbarAction("btnFamily")->trigger();
    QCOMPARE(m_dm->DbGomast2()->rowCount(), 1);
    QCOMPARE(m_data->scalar("SELECT \"Gono\" FROM \"Gomast2\"").toString(), QStringLiteral("00001"));
    // A member saved without a birthday gets the blank date mask, and yBirthday stays empty.
    QCOMPARE(m_data->scalar("SELECT \"Birthday\" FROM \"Gomast2\"").toString(), QStringLiteral("    -  -  "));
    QVERIFY(m_data->scalar("SELECT \"yBirthday\" FROM \"Gomast2\"").toString().isEmpty());
}

void TestFrmFamilly::cancelledMemberLeavesNoRow()
{
    TFrmCustomer window(*m_dm, m_data->home().path());
    window.show();
    onNextDialog<TFrmFamilly>([](TFrmFamilly* dialog) {
        dialog->lineEdit("Name2")->setText(QStringLiteral("오바다"));
        dialog->cancelButton()->click();
    });
    window.toolbarAction("btnFamily")->trigger();
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Gomast2\"").toInt(), 0);
}

void TestFrmFamilly::editChangesTheSelectedMember()
{
    RowStore(m_data->db())
        .insert(TableCatalogue::get("Gomast2"), {{"Gono", "00001"}, {"Name2", QStringLiteral("오가람")}});
    TFrmCustomer window(*m_dm, m_data->home().path());
    window.show();
    DataGrid* family = window.registerPanel()->familyGrid();
    QCOMPARE(family->catalogueModel()->rowCount(), 1);
    // Selecting a cell in row 0 makes that member the one the controller's edit opens.
    family->setCurrentIndex(family->model()->index(0, 2));
    onNextDialog<TFrmFamilly>([](TFrmFamilly* dialog) {
        QCOMPARE(dialog->lineEdit("Name2")->text(), QStringLiteral("오가람"));
        dialog->lineEdit("Hp")->setText("010-1111-2222");
        dialog->okButton()->click();
    });
    window.controller()->EditFamilyMember();
    QCOMPARE(m_data->scalar("SELECT \"Hp\" FROM \"Gomast2\"").toString(), QStringLiteral("010-1111-2222"));
    // Editing updates the existing row instead of adding a new one.
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Gomast2\"").toInt(), 1);
}

void TestFrmFamilly::calendarChangeRecomputesOnlyThen()
{
    TFrmFamilly dialog({{"Gono", "00001"}}, LunarMethod::OfficialTable);
    dialog.show();
    dialog.birthdayEdit()->setText("2001-03-05");
    dialog.calendarList()->setCurrentText(QStringLiteral("양"));
    QCOMPARE(dialog.lineEdit("yBirthday")->text(), QStringLiteral("2026-03-05"));
    dialog.calendarList()->setCurrentText(QStringLiteral("음"));
    // Lunar 03-05 in 2026 gives 2026-04-21, while solar keeps 2026-03-05.
    QCOMPARE(dialog.lineEdit("yBirthday")->text(), QStringLiteral("2026-04-21"));
    dialog.birthdayEdit()->setText("2001-07-07");
    // Changing the birthday text afterwards does not recompute yBirthday; only a calendar change
    // does.
    QCOMPARE(dialog.lineEdit("yBirthday")->text(), QStringLiteral("2026-04-21"));
}

void TestFrmFamilly::leapTickCountsOnlyForLunarBirthdays()
{
    TFrmFamilly dialog({{"Gono", "00001"}, {"Birthday", "1987-06-10"}, {"bEm", "음"}, {"bYun", "윤"}},
                       LunarMethod::OfficialTable);
    dialog.show();
    QVERIFY(dialog.leapBox()->isChecked());
    QCOMPARE(dialog.values().value("bYun").toString(), QStringLiteral("윤"));
    dialog.calendarList()->setCurrentText(QStringLiteral("양"));
    // Switching to solar disables the leap box and clears bYun from the values.
    QVERIFY(!dialog.leapBox()->isEnabled());
    QCOMPARE(dialog.values().value("bYun").toString(), QString());
    dialog.calendarList()->setCurrentText(QStringLiteral("음"));
    // 2026 has no leap month 6: the regular month 6 counts.
    QCOMPARE(dialog.lineEdit("yBirthday")->text(), QStringLiteral("2026-07-23"));
    dialog.leapBox()->setFocus();
    // After the switch back to lunar, pressing Space on the box still leaves bYun empty.
    Keyboard::press(&dialog, Qt::Key_Space);
    QCOMPARE(dialog.values().value("bYun").toString(), QString());
}

void TestFrmFamilly::enterAloneWalksToOkAndStores()
{
    TFrmCustomer window(*m_dm, m_data->home().path());
    window.show();
    onNextDialog<TFrmFamilly>([](TFrmFamilly* dialog) {
        // Focus starts on the name field, and each Return moves it to the next field, so the name,
        // relation and phone are typed in that order.
        QCOMPARE(Keyboard::focusOf(dialog), dialog->lineEdit("Name2"));
        Keyboard::type(dialog, QStringLiteral("오하늘"));
        Keyboard::press(dialog, Qt::Key_Return);
        Keyboard::type(dialog, QStringLiteral("딸"));
        Keyboard::press(dialog, Qt::Key_Return);
        Keyboard::type(dialog, "010-2222-3333");
        // Presses Return up to 8 times until focus reaches OK; the last Return then presses OK and
        // stores the member.
        QVERIFY(Keyboard::enterUntil(dialog, dialog->okButton(), 8));
        Keyboard::press(dialog, Qt::Key_Return);
    });
    window.toolbarAction("btnFamily")->trigger();
    QCOMPARE(m_data->scalar("SELECT \"Name2\" FROM \"Gomast2\"").toString(), QStringLiteral("오하늘"));
    QCOMPARE(m_data->scalar("SELECT \"Relation\" FROM \"Gomast2\"").toString(), QStringLiteral("딸"));
    QCOMPARE(m_data->scalar("SELECT \"Hp\" FROM \"Gomast2\"").toString(), QStringLiteral("010-2222-3333"));
}

QTEST_MAIN(TestFrmFamilly)
#include "TestFrmFamilly.moc"
