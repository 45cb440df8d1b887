/*
 * Drives the customer search dialog against a scratch database that init seeds with three
 * customers and one family member. The dialog is tested both when opened from the customer list
 * with Space and when built on its own. Most cases go through searchFromRegister: it arms a
 * handler for the next modal TFrmGoFind, then sends the key, so the checks run inside the dialog's
 * own event loop. The outcome is then read from the list's current row. ScriptedDialogs records
 * every message box, and the program folder moves into the scratch home so the remembered
 * condition starts from nothing.
 */
#include "app/gui/TFrmCustomer.h"
#include "customers/gui/RegisterPanel.h"
#include "customers/gui/TFrmGoFind.h"
#include "data/RowStore.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "data/gui/DataGrid.h"
#include "settings/ProgramFolders.h"
#include "settings/SignInState.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

class TestFrmGoFind : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void spaceFindsByMobileAndSelectsTheChosenRow();
    void familyNameChoosesTheFamilysCustomer();
    void customerNumberClosesAtOnceOrExplains_data();
    void customerNumberClosesAtOnceOrExplains();
    void onlyBlanksAndApostrophesDoNothing();
    void lastConditionIsPreselected();

private:
    QString selectedNumber(TFrmCustomer& window) const;
    // Opens the search with Space in the customer list and runs `act` in it.
    void searchFromRegister(TFrmCustomer& window, std::function<void(TFrmGoFind*)> act);

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    ScriptedDialogs* m_dialogs = nullptr;
};

void TestFrmGoFind::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    // The dialog's remembered condition is written under this folder, so each case starts without
    // a settings file.
    ProgramFolders::setProgramFolder(m_data->home().path());
    RowStore store(m_data->db());
    const TableDef& customers = TableCatalogue::get("GoMast");
    store.insert(customers, {{"Gono", "00001"}, {"Name", QStringLiteral("김민수")}, {"Hp", "010-1111-2222"}});
    store.insert(customers, {{"Gono", "00002"}, {"Name", QStringLiteral("이영희")}, {"Hp", "010-5678-2222"}});
    store.insert(customers, {{"Gono", "00007"}, {"Name", QStringLiteral("박철수")}, {"Hp", "011-345-5678"}});
    // Only the family table holds this name, under customer 00002, so a family-name search must
    // reach that customer through it.
    store.insert(TableCatalogue::get("Gomast2"), {{"Gono", "00002"}, {"Name2", QStringLiteral("최하늘")}});
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_dm->open());
    m_dialogs = ScriptedDialogs::install();
    // Signed in with the unrestricted level so no right check gets in the way of the search.
    SignInState::current() = {true, QStringLiteral("마스터"), QStringLiteral("제한없음")};
}

void TestFrmGoFind::cleanup()
{
    // TDm works on the scratch database, so it is destroyed before that database.
    m_dm.reset();
    m_data.reset();
}

QString TestFrmGoFind::selectedNumber(TFrmCustomer& window) const
{
    return window.customerGrid()->currentValue(QStringLiteral("Gono")).toString();
}

void TestFrmGoFind::searchFromRegister(TFrmCustomer& window, std::function<void(TFrmGoFind*)> act)
{
    bool ran = false;
    // The handler runs once the dialog is open modally. Rejecting a dialog that is still open ends
    // its event loop, so the key click returns instead of hanging.
    onNextDialog<TFrmGoFind>([&](TFrmGoFind* dialog) {
        ran = true;
        act(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    QTest::keyClick(window.customerGrid(), Qt::Key_Space);
    // Fails when Space did not open the search at all.
    QVERIFY(ran);
}

void TestFrmGoFind::spaceFindsByMobileAndSelectsTheChosenRow()
{
    TFrmCustomer window(*m_dm, m_data->home().path());
    window.show();
    searchFromRegister(window, [](TFrmGoFind* dialog) {
        // A fresh program starts on "자택전화"; Down in the text moves to the
        // next condition, Up back, both wrapping around.
        QCOMPARE(dialog->condition(), CustomerSearch::HomePhone);
        Keyboard::press(dialog, Qt::Key_Up);
        QCOMPARE(dialog->condition(), CustomerSearch::CustomerNumber);
        // Two Downs from customer number pass home phone and land on mobile phone, so the cycle
        // runs customer number, home phone, mobile phone.
        Keyboard::pressTimes(dialog, Qt::Key_Down, 2);
        QCOMPARE(dialog->condition(), CustomerSearch::MobilePhone);
        Keyboard::type(dialog, "5678");
        Keyboard::press(dialog, Qt::Key_Return);
        // The digits match the mobiles of 00002 and 00007 but not of 00001, so two rows come back
        // and focus moves to the results.
        QCOMPARE(dialog->resultCount(), 2);
        QCOMPARE(dialog->focusWidget(), dialog->resultGrid());
        Keyboard::press(dialog, Qt::Key_Down);
        // Down reaches the second result, 00007, and Enter chooses it and closes the dialog.
        Keyboard::press(dialog, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(selectedNumber(window), QStringLiteral("00007"));
    QCOMPARE(window.focusWidget(), window.customerGrid());
}

void TestFrmGoFind::familyNameChoosesTheFamilysCustomer()
{
    TFrmCustomer window(*m_dm, m_data->home().path());
    window.show();
    searchFromRegister(window, [](TFrmGoFind* dialog) {
        dialog->setCondition(CustomerSearch::FamilyName);
        // Part of the family member's name is enough for a single hit.
        dialog->searchEdit()->setText(QStringLiteral("하늘"));
        dialog->find();
        QCOMPARE(dialog->resultCount(), 1);
        const QModelIndex first = dialog->resultGrid()->model()->index(0, 0);
        // Double-clicking the result chooses it, so the list lands on the family's customer,
        // 00002.
        emit dialog->resultGrid()->doubleClicked(first);
    });
    QCOMPARE(selectedNumber(window), QStringLiteral("00002"));
}

void TestFrmGoFind::customerNumberClosesAtOnceOrExplains_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("message");
    // "7" is padded to 00007 and closes the dialog at once. "9" has no customer and "7b" is not a
    // number, so both keep the dialog open with a message and leave the list on its first row,
    // 00001.
    QTest::newRow("found") << "7"
                           << "00007"
                           << "";
    QTest::newRow("absent") << "9"
                            << "00001" << QStringLiteral("해당 고객번호가 없습니다.");
    QTest::newRow("letter") << "7b"
                            << "00001" << QStringLiteral("고객번호를 잘못 입력하였습니다.");
}

void TestFrmGoFind::customerNumberClosesAtOnceOrExplains()
{
    QFETCH(QString, typed);
    QFETCH(QString, selected);
    QFETCH(QString, message);
    TFrmCustomer window(*m_dm, m_data->home().path());
    window.show();
    searchFromRegister(window, [&](TFrmGoFind* dialog) {
        dialog->setCondition(CustomerSearch::CustomerNumber);
        dialog->searchEdit()->setText(typed);
        dialog->find();
        // The dialog stays open exactly when a message is expected.
        QCOMPARE(dialog->isVisible(), !message.isEmpty());
    });
    QCOMPARE(selectedNumber(window), selected);
    QCOMPARE(m_dialogs->lastText(), message);
}

void TestFrmGoFind::onlyBlanksAndApostrophesDoNothing()
{
    TFrmGoFind dialog(*m_dm, 5);
    dialog.setCondition(CustomerSearch::CustomerNumber);
    // Blanks and apostrophes are stripped before the search; since nothing is left, the field is
    // cleared and neither a message nor a search follows.
    dialog.searchEdit()->setText(QStringLiteral("  '' "));
    dialog.find();
    QVERIFY(dialog.searchEdit()->text().isEmpty());
    QVERIFY(m_dialogs->shown().isEmpty());
    QCOMPARE(dialog.resultCount(), 0);
}

void TestFrmGoFind::lastConditionIsPreselected()
{
    {
        TFrmGoFind first(*m_dm, 5);
        QCOMPARE(first.condition(), CustomerSearch::HomePhone); // no settings file yet
        first.setCondition(CustomerSearch::FamilyName);
        // Rejecting still stores the chosen condition, so the next dialog over the same program
        // folder starts on family name.
        first.reject();
    }
    TFrmGoFind second(*m_dm, 5);
    QCOMPARE(second.condition(), CustomerSearch::FamilyName);
}

QTEST_MAIN(TestFrmGoFind)
#include "TestFrmGoFind.moc"
