/*
 * Checks the user-list window against a scratch database seeded with the master user, one
 * restricted user and one unrestricted user. Each test sets the signed-in user through SignInState
 * and then opens the list. A restricted user may edit only their own row and may neither add nor
 * delete; the master can be neither deleted nor renamed; deleting asks for confirmation first; and
 * the entry dialog refuses different passwords and taken names. The entry dialog is modal, so its
 * checks run from a polling timer that whenEntryDialogOpens arms before the key or action that
 * opens it, and m_entryDialogSeen records that the checks ran.
 */
#include "app/UserAccounts.h"
#include "app/gui/TFrmUserInput.h"
#include "app/gui/TFrmUserList.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "settings/SignInState.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using Outcome = UserAccounts::SignInOutcome;

class TestFrmUserList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void gridShowsNameAndLevelOnly();
    void restrictedUserEditsOwnRowOnly();
    void restrictedUserMayNotAddOrDelete();
    void masterIsNeverDeletedAndKeepsNameAndLevel();
    void unrestrictedUserDeletesAfterYes();
    void newUserWithoutPasswordSignsInWithEmptyPassword();
    void differentPasswordsKeepTheDialogOpen();
    void enterAloneAddsAUserAndRefusesTakenNames();

private:
    // Replaces the shared sign-in state before creating the list, so the list sees that user as
    // signed in.
    void signInAs(const QString& name, const QString& level);
    void selectUser(const QString& name);
    // Runs `fill` on the entry dialog once the list has opened it; `fill`
    // must close it.
    void whenEntryDialogOpens(std::function<void(TFrmUserInput*)> fill);
    // Reads names through UserAccounts rather than the grid, so additions and deletions are
    // checked in the database.
    QStringList names() const { return UserAccounts(m_data->db()).userNames(); }

    ScriptedDialogs* m_dialogs = nullptr;
    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    // Declared last so it is destroyed first; cleanup also resets it before the data module its
    // grid reads from.
    std::unique_ptr<TFrmUserList> m_list;
    // Set only by the polling callback once it finds the dialog; tests assert it, so a dialog that
    // never opened cannot pass silently.
    bool m_entryDialogSeen = false;
};

void TestFrmUserList::init()
{
    m_dialogs = ScriptedDialogs::install();
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    UserAccounts accounts(m_data->db());
    // The master is created with its password, then one user at each level, each with a matching
    // confirmation.
    QVERIFY(accounts.ensureMasterUser(QStringLiteral("5173")));
    QVERIFY(accounts.saveUser(std::nullopt, "김미용", UserAccounts::restricted, "1111", "1111"));
    QVERIFY(accounts.saveUser(std::nullopt, "이실장", UserAccounts::unrestricted, "2222", "2222"));
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_dm->open());
    // Reset in each init because the test object and its members outlive each test function.
    m_entryDialogSeen = false;
}

void TestFrmUserList::cleanup()
{
    m_list.reset();
    m_dm.reset();
    m_data.reset();
}

void TestFrmUserList::signInAs(const QString& name, const QString& level)
{
    SignInState::current() = SignInState{true, name, level};
    m_list = std::make_unique<TFrmUserList>(*m_dm);
    m_list->show();
    // Key clicks sent to the grid need the window exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
}

void TestFrmUserList::selectUser(const QString& name)
{
    // The grid's rows come from the data module's "UserList" model; rows are matched on the raw
    // dName value.
    CatalogueQueryModel* model = m_dm->model("UserList");
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->rawValue(row, "dName").toString() == name) {
            // Makes the matching row current; the list's actions under test work on the current
            // row.
            m_list->grid()->setCurrentIndex(model->index(row, 1));
            return;
        }
    }
    // Reached only when no row has the name; QFAIL fails the test from inside this helper.
    QFAIL(qPrintable("no row " + name));
}

void TestFrmUserList::whenEntryDialogOpens(std::function<void(TFrmUserInput*)> fill)
{
    // The opening key or action does not return until the modal dialog closes, so a timer owned by
    // the test object, firing inside the dialog's own event loop, is what finds it.
    auto* poll = new QTimer(this);
    // On the heap so the copied lambda can share it; the lambda deletes it when polling stops.
    auto* waited = new QElapsedTimer;
    waited->start();
    connect(poll, &QTimer::timeout, this, [this, poll, waited, fill] {
        auto* input = qobject_cast<TFrmUserInput*>(QApplication::activeModalWidget());
        // Keeps polling every 10 ms until an entry dialog is the active modal widget or 5000 ms
        // have passed.
        if (!input && waited->elapsed() < 5000)
            return;
        // deleteLater because the timer is still inside its own timeout; polling stops after the
        // first match or the timeout, so fill runs at most once.
        poll->deleteLater();
        delete waited;
        // Timed out with no dialog: polling just stops, and the test's m_entryDialogSeen check
        // fails.
        if (!input)
            return;
        m_entryDialogSeen = true;
        fill(input);
        // A dialog that fill left open is rejected, so the blocked test goes on instead of
        // hanging.
        if (input->isVisible()) {
            qWarning("the entry dialog was left open");
            input->reject();
        }
    });
    poll->start(10);
}

void TestFrmUserList::gridShowsNameAndLevelOnly()
{
    signInAs(UserAccounts::masterName, UserAccounts::unrestricted);
    QCOMPARE(m_list->windowTitle(), QStringLiteral("사용자 관리"));
    const DataGrid* grid = m_list->grid();
    QStringList shown;
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        // Only visible columns are collected, so the comparison proves that every other column is
        // hidden.
        if (!grid->isColumnHidden(column))
            shown << grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    QCOMPARE(shown, (QStringList{"성명", "사용권한"}));
    // Three rows: the master and the two users from init.
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(m_list->tool("btnInsert")->toolTip(), QStringLiteral("사용자를 추가 합니다.\n단축키 : INSERT"));
    QCOMPARE(m_list->tool("btnDelete")->toolTip(),
             QStringLiteral("등록된 사용자를 삭제합니다.\n단축키 : DELETE "));
}

void TestFrmUserList::restrictedUserEditsOwnRowOnly()
{
    signInAs(QStringLiteral("김미용"), UserAccounts::restricted);
    selectUser(QStringLiteral("이실장"));
    // Return on another user's row shows the refusal text and opens no entry dialog.
    QTest::keyClick(m_list->grid(), Qt::Key_Return);
    QCOMPARE(m_dialogs->lastText(),
             QStringLiteral("사용할 권한이 없습니다.\r\r본인의 정보만 수정이 가능합니다."));

    selectUser(QStringLiteral("김미용"));
    // Armed before the Enter below, because that key opens the modal dialog and returns only after
    // the callback closes it.
    whenEntryDialogOpens([](TFrmUserInput* input) {
        QCOMPARE(input->windowTitle(), QStringLiteral("사용자 [등록/수정]"));
        QVERIFY(input->nameEdit()->isEnabled());
        // The level combo is disabled for a restricted user, so that user cannot change their own
        // level.
        QVERIFY(!input->levelCombo()->isEnabled());
        QCOMPARE(input->levelCombo()->currentText(), UserAccounts::restricted);
        QCOMPARE(input->passwordEdit()->maxLength(), 10);
        QTest::keyClicks(input->passwordEdit(), "3333");
        QTest::keyClicks(input->confirmEdit(), "3333");
        QTest::mouseClick(input->okButton(), Qt::LeftButton);
    });
    QTest::keyClick(m_list->grid(), Qt::Key_Enter);
    QVERIFY(m_entryDialogSeen);
    const UserAccounts accounts(m_data->db());
    // The old password no longer signs in, while the new one does and the level is unchanged.
    QCOMPARE(accounts.checkSignIn("김미용", "1111").outcome, Outcome::WrongPassword);
    const UserAccounts::SignInCheck check = accounts.checkSignIn("김미용", "3333");
    QCOMPARE(check.outcome, Outcome::SignedIn);
    QCOMPARE(check.level, UserAccounts::restricted);
    // After saving, the edited user's row is current again.
    QCOMPARE(m_list->grid()->currentValue("dName").toString(), QStringLiteral("김미용"));
}

void TestFrmUserList::restrictedUserMayNotAddOrDelete()
{
    const QString noRight
        = QStringLiteral("사용할 권한이 없습니다.\r\r기능제한없는 사용자만 허용되는 기능입니다.");
    signInAs(QStringLiteral("김미용"), UserAccounts::restricted);
    // Insert is refused with one message and no entry dialog.
    QTest::keyClick(m_list->grid(), Qt::Key_Insert);
    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->lastText(), noRight);
    // Delete is refused on another user's row and on the user's own row alike.
    for (const QString name : {"이실장", "김미용"}) {
        selectUser(name);
        QTest::keyClick(m_list->grid(), Qt::Key_Delete);
        QCOMPARE(m_dialogs->lastText(), noRight);
    }
    // One message for each refused key: 1 for Insert plus 2 for Delete gives 3.
    QCOMPARE(m_dialogs->shown().size(), 3);
    QCOMPARE(names().size(), 3);
}

void TestFrmUserList::masterIsNeverDeletedAndKeepsNameAndLevel()
{
    signInAs(UserAccounts::masterName, UserAccounts::unrestricted);
    selectUser(UserAccounts::masterName);
    // A yes answer is ready in case a confirmation is asked; the single error message shows the
    // master check comes before any confirmation.
    m_dialogs->setNextAnswer(true);
    m_list->tool("btnDelete")->trigger();
    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->shown().first().kind, QStringLiteral("error"));
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("마스터사용자는  삭제 할 수 없습니다."));
    QCOMPARE(names().size(), 3);

    // Editing the master opens the dialog with both name and level disabled.
    whenEntryDialogOpens([](TFrmUserInput* input) {
        QVERIFY(!input->nameEdit()->isEnabled());
        QVERIFY(!input->levelCombo()->isEnabled());
        QCOMPARE(input->nameEdit()->text(), UserAccounts::masterName);
        QTest::mouseClick(input->cancelButton(), Qt::LeftButton);
    });
    m_list->tool("btnEdit")->trigger();
    QVERIFY(m_entryDialogSeen);
}

void TestFrmUserList::unrestrictedUserDeletesAfterYes()
{
    signInAs(QStringLiteral("이실장"), UserAccounts::unrestricted);
    selectUser(QStringLiteral("김미용"));
    // With the answer no, the confirmation is shown and nothing is deleted.
    m_dialogs->setNextAnswer(false);
    QTest::keyClick(m_list->grid(), Qt::Key_Delete);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("선택된 사용자가 삭제됩니다.\r\r사용자를 삭제할까요?"));
    QCOMPARE(names().size(), 3);

    // With yes, the user is removed from the table and the grid shows two rows.
    m_dialogs->setNextAnswer(true);
    QTest::keyClick(m_list->grid(), Qt::Key_Delete);
    QCOMPARE(names(), (QStringList{"마스터", "이실장"}));
    QCOMPARE(m_list->grid()->model()->rowCount(), 2);
}

void TestFrmUserList::newUserWithoutPasswordSignsInWithEmptyPassword()
{
    signInAs(UserAccounts::masterName, UserAccounts::unrestricted);
    whenEntryDialogOpens([](TFrmUserInput* input) {
        // A new user starts with name and level enabled and the level set to restricted.
        QVERIFY(input->nameEdit()->isEnabled() && input->levelCombo()->isEnabled());
        QCOMPARE(input->levelCombo()->currentText(), UserAccounts::restricted);
        input->nameEdit()->setFocus();
        // insert puts the Hangul text in directly, which QTest::keyClicks cannot type.
        input->nameEdit()->insert(QStringLiteral("박보조"));
        // Enter and Down go on to the next field, Up back.
        QTest::keyClick(input->nameEdit(), Qt::Key_Return);
        QVERIFY(input->levelCombo()->hasFocus());
        QTest::keyClick(input->levelCombo(), Qt::Key_Return);
        QVERIFY(input->passwordEdit()->hasFocus());
        QTest::keyClick(input->passwordEdit(), Qt::Key_Down);
        QVERIFY(input->confirmEdit()->hasFocus());
        QTest::keyClick(input->confirmEdit(), Qt::Key_Up);
        QVERIFY(input->passwordEdit()->hasFocus());
        // OK with both password fields empty is accepted, and the new user then signs in with an
        // empty password.
        QTest::mouseClick(input->okButton(), Qt::LeftButton);
    });
    QTest::keyClick(m_list->grid(), Qt::Key_Insert);
    QVERIFY(m_entryDialogSeen);
    QCOMPARE(names().last(), QStringLiteral("박보조"));
    // The new user's row is made current after saving.
    QCOMPARE(m_list->grid()->currentValue("dName").toString(), QStringLiteral("박보조"));
    const UserAccounts::SignInCheck check = UserAccounts(m_data->db()).checkSignIn("박보조", "");
    QCOMPARE(check.outcome, Outcome::SignedIn);
    QCOMPARE(check.level, UserAccounts::restricted);
}

void TestFrmUserList::differentPasswordsKeepTheDialogOpen()
{
    signInAs(UserAccounts::masterName, UserAccounts::unrestricted);
    selectUser(QStringLiteral("이실장"));
    whenEntryDialogOpens([this](TFrmUserInput* input) {
        // The level and the password are changed in one attempt; the mismatched confirmation must
        // keep the dialog open and save neither change.
        input->levelCombo()->setCurrentText(UserAccounts::restricted);
        QTest::keyClicks(input->passwordEdit(), "abc");
        QTest::keyClicks(input->confirmEdit(), "abd");
        QTest::mouseClick(input->okButton(), Qt::LeftButton);
        QVERIFY(input->isVisible());
        QCOMPARE(m_dialogs->lastText(), QStringLiteral("비밀번호가  일치 하지 않습니다."));
        // Escape cancels, and the sign-in below proves the old password and the old level both
        // survived.
        QTest::keyClick(input, Qt::Key_Escape);
    });
    m_list->tool("btnEdit")->trigger();
    QVERIFY(m_entryDialogSeen);
    const UserAccounts::SignInCheck check = UserAccounts(m_data->db()).checkSignIn("이실장", "2222");
    QCOMPARE(check.outcome, Outcome::SignedIn);
    QCOMPARE(check.level, UserAccounts::unrestricted);
}

void TestFrmUserList::enterAloneAddsAUserAndRefusesTakenNames()
{
    signInAs(UserAccounts::masterName, UserAccounts::unrestricted);
    whenEntryDialogOpens([this](TFrmUserInput* input) {
        // The entry dialog opens with focus on the name.
        QCOMPARE(Keyboard::focusOf(input), input->nameEdit());
        Keyboard::type(input, QStringLiteral("마스터"));
        // Enter alone must walk from the name to OK.
        QVERIFY(Keyboard::enterUntil(input, input->okButton(), 5));
        Keyboard::press(input, Qt::Key_Return);
        // The reserved master name is refused with the shared message, and the dialog stays open.
        QCOMPARE(m_dialogs->lastText(), UserAccounts::masterNameReserved);
        QVERIFY(input->isVisible());
        input->nameEdit()->setFocus();
        Keyboard::press(input, Qt::Key_A, Qt::ControlModifier);
        Keyboard::type(input, QStringLiteral("김미용"));
        Keyboard::press(input, Qt::Key_F9); // no F9 here: nothing happens
        QVERIFY(input->isVisible());
        input->okButton()->setFocus();
        // A name already in use is refused with nameTaken.
        Keyboard::press(input, Qt::Key_Return);
        QCOMPARE(m_dialogs->lastText(), UserAccounts::nameTaken);
        input->nameEdit()->setFocus();
        Keyboard::press(input, Qt::Key_A, Qt::ControlModifier);
        Keyboard::type(input, QStringLiteral("최실장"));
        Keyboard::press(input, Qt::Key_Return); // level
        Keyboard::press(input, Qt::Key_Return); // password
        Keyboard::type(input, "77");
        Keyboard::press(input, Qt::Key_Return);
        Keyboard::type(input, "77");
        // After the confirmation, Enter must reach OK again, and this time OK stores the user and
        // closes the dialog.
        QVERIFY(Keyboard::enterUntil(input, input->okButton(), 3));
        Keyboard::press(input, Qt::Key_Return);
        QVERIFY(!input->isVisible());
    });
    // Insert sent to the list window itself, rather than the grid, must also open the entry
    // dialog.
    Keyboard::press(m_list.get(), Qt::Key_Insert);
    QVERIFY(m_entryDialogSeen);
    // The master name appears exactly once, so the refused attempt inserted nothing.
    QCOMPARE(names().count(UserAccounts::masterName), 1);
    QCOMPARE(names().last(), QStringLiteral("최실장"));
    QCOMPARE(UserAccounts(m_data->db()).checkSignIn("최실장", "77").outcome, Outcome::SignedIn);
}

QTEST_MAIN(TestFrmUserList)
#include "TestFrmUserList.moc"
