/*
 * Tests the sign-in dialog against a scratch database: the user list, button captions for
 * failures, the slowdown after wrong passwords, forced password changes and the auto-update
 * question. initTestCase installs a RecordingClockSetter once for the run. Before each test, init
 * builds a fresh ScratchDatabase and TDm, writes Hanvara.ini with an empty SNTP server, seeds
 * SignInState with a previous restricted user, and records a success on the shared throttle.
 * cleanup asserts that the clock was never set, clears the fake time, and drops the model before
 * its database. ScriptedDialogs answers the update question and the password prompts in the order
 * they were queued.
 */
#include "app/AutoUpdateConsent.h"
#include "app/PasswordReset.h"
#include "app/SignInThrottle.h"
#include "app/SystemClockSetter.h"
#include "app/UserAccounts.h"
#include "app/gui/TFrmLogIn.h"
#include "common/Clock.h"
#include "data/TDm.h"
#include "settings/PasswordHash.h"
#include "settings/SignInState.h"
#include "support/ScratchDatabase.h"
#include "support/gui/ScriptedDialogs.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Keeps the machine's clock out of reach of the dialog's synchronisation.
class RecordingClockSetter : public SystemClockSetter
{
public:
    // Records the requested moment and reports success, so the machine's clock is never touched;
    // cleanup requires the list to stay empty.
    bool setSystemTime(const QDateTime& moment) override
    {
        moments.append(moment);
        return true;
    }
    // Static, so the test can read it without keeping the instance handed to install.
    static inline QList<QDateTime> moments;
};

} // namespace

class TestFrmLogIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartCreatesMasterAndSignsIn_data();
    void firstStartCreatesMasterAndSignsIn();
    void laterStartListsUsersAndFindsNameInAnyCase();
    void failuresShowOnTheButton_data();
    void failuresShowOnTheButton();
    void cancelLeavesNobodySignedIn();
    void pictureFromProgramFolder();
    void wrongPasswordsSlowDown();
    void importedUserChoosesOwnPassword();
    void enterPressedTwiceChecksOnce();

private:
    std::unique_ptr<TFrmLogIn> showDialog();
    void addUser(const QString& name, const QString& level, const QString& password);

    ScriptedDialogs* m_dialogs = nullptr;
    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
};

void TestFrmLogIn::initTestCase()
{
    SystemClockSetter::install(std::make_unique<RecordingClockSetter>());
}

void TestFrmLogIn::init()
{
    m_dialogs = ScriptedDialogs::install();
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_dm->open());
    // No time server: nothing leaves this computer.
    QVERIFY(m_data->home().writeFile("Hanvara.ini", "[SNTP]\nSERVER=\n"));
    // Failed and cancelled sign-ins are checked against this previous user "이전" and the restricted
    // level.
    SignInState::current() = SignInState{true, QStringLiteral("이전"), UserAccounts::restricted};
    // A recorded success leaves no wait on the shared throttle, as the end of
    // wrongPasswordsSlowDown checks, so waits from one test do not carry into the next.
    SignInThrottle::shared().recordSuccess();
}

void TestFrmLogIn::cleanup()
{
    // A call to the setter here would mean the dialog synchronised time even though SERVER was
    // empty.
    QVERIFY(RecordingClockSetter::moments.isEmpty());
    Clock::setNowForTesting(std::nullopt);
    // The model is dropped before the scratch database it was opened on.
    m_dm.reset();
    m_data.reset();
}

std::unique_ptr<TFrmLogIn> TestFrmLogIn::showDialog()
{
    auto dialog = std::make_unique<TFrmLogIn>(*m_dm, m_data->home().path());
    dialog->show();
    // Only warns, so tests that do not rely on focus still run on a machine where activation
    // fails.
    if (!QTest::qWaitForWindowActive(dialog.get()))
        qWarning("the sign-in dialog did not become active");
    return dialog;
}

void TestFrmLogIn::addUser(const QString& name, const QString& level, const QString& password)
{
    UserAccounts accounts(m_data->db());
    // The name of the master row is reserved: the master comes into an empty list only.
    if (name == UserAccounts::masterName)
        QVERIFY(*accounts.ensureMasterUser(password));
    else
        QVERIFY(accounts.saveUser(std::nullopt, name, level, password, password));
}

void TestFrmLogIn::firstStartCreatesMasterAndSignsIn_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("initialPassword");

    // With no LOGIN section the caption shows the built-in 5173; INITPW overrides it.
    QTest::newRow("built-in initial password") << QByteArray() << "5173";
    QTest::newRow("initial password from the settings") << QByteArray("[LOGIN]\nINITPW=a7Q2\n") << "a7Q2";
}

void TestFrmLogIn::firstStartCreatesMasterAndSignsIn()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, initialPassword);
    QVERIFY(m_data->home().writeFile("Hanvara.ini", "[SNTP]\nSERVER=\n" + settings));
    // Answers no to the update question, which must be written as AUTO=0.
    m_dialogs->setNextAnswer(false);

    auto dialog = std::make_unique<TFrmLogIn>(*m_dm, m_data->home().path());
    // Constructing the dialog already clears the SignedIn flag that init set.
    QVERIFY(!SignInState::current().SignedIn);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));

    // The update question is asked once and its answer written down.
    QCOMPARE(m_dialogs->texts(), QStringList{autoUpdateQuestion});
    QCOMPARE(m_data->home().readFile("Hanvara.ini").contains("AUTO=0"), true);
    QVERIFY(!dialog->wantsUpdateCheck());

    QCOMPARE(dialog->logInButton()->text(), QStringLiteral("로그인(초기암호:%1)").arg(initialPassword));
    // With an empty user table the master row is created and is the only entry, in both the combo
    // and the model.
    QCOMPARE(dialog->userCombo()->count(), 1);
    QCOMPARE(dialog->userCombo()->currentText(), UserAccounts::masterName);
    QCOMPARE(m_dm->model("UserList")->rowCount(), 1);

    // Enter in the user field goes on to the password, Enter there signs in.
    QVERIFY(dialog->userCombo()->hasFocus() || dialog->userCombo()->lineEdit()->hasFocus());
    QTest::keyClick(dialog->userCombo()->lineEdit(), Qt::Key_Return);
    QVERIFY(dialog->passwordEdit()->hasFocus());
    QCOMPARE(dialog->passwordEdit()->echoMode(), QLineEdit::Password);
    QTest::keyClicks(dialog->passwordEdit(), initialPassword);
    QTest::keyClick(dialog->passwordEdit(), Qt::Key_Return);

    // QTRY because the check finishes off the window's thread, as enterPressedTwiceChecksOnce
    // shows.
    QTRY_COMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(!dialog->isVisible());
    const SignInState& state = SignInState::current();
    QVERIFY(state.SignedIn);
    QCOMPARE(state.SignedInUser, UserAccounts::masterName);
    QCOMPARE(state.SignedInLevel, UserAccounts::unrestricted);
}

void TestFrmLogIn::laterStartListsUsersAndFindsNameInAnyCase()
{
    QVERIFY(m_data->home().writeFile("Hanvara.ini", "[SNTP]\nSERVER=\n[UPDATE]\nAUTO=0\n"));
    addUser(QStringLiteral("마스터"), UserAccounts::unrestricted, QStringLiteral("m1"));
    addUser(QStringLiteral("Kim"), UserAccounts::restricted, QStringLiteral("Pw9"));
    auto dialog = showDialog();
    QVERIFY(m_dialogs->shown().isEmpty());
    QCOMPARE(dialog->logInButton()->text(), QStringLiteral("로그인"));
    QCOMPARE(dialog->userCombo()->itemText(0), QStringLiteral("마스터"));
    QCOMPARE(dialog->userCombo()->itemText(1), QStringLiteral("Kim"));
    QCOMPARE(dialog->userCombo()->currentIndex(), 0);

    // Names match regardless of case: "KIM" signs in as the stored "Kim" with its restricted
    // level.
    dialog->userCombo()->setEditText(QStringLiteral("KIM"));
    QTest::keyClicks(dialog->passwordEdit(), QStringLiteral("Pw9"));
    QTest::mouseClick(dialog->logInButton(), Qt::LeftButton);
    QTRY_COMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(SignInState::current().SignedInUser, QStringLiteral("Kim"));
    QCOMPARE(SignInState::current().SignedInLevel, UserAccounts::restricted);
}

void TestFrmLogIn::failuresShowOnTheButton_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("passwordCleared");

    // An unknown user keeps the typed password, while a wrong one clears it. Passwords, unlike
    // names, are case sensitive, so "pw9" fails against "Pw9".
    QTest::newRow("unknown user") << "홍길동"
                                  << "5173"
                                  << "등록되지 않은 사용자." << false;
    QTest::newRow("wrong password") << "마스터"
                                    << "5174"
                                    << "비밀번호가 틀립니다." << true;
    QTest::newRow("password in other case") << "Kim"
                                            << "pw9"
                                            << "비밀번호가 틀립니다." << true;
}

void TestFrmLogIn::failuresShowOnTheButton()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, caption);
    QFETCH(bool, passwordCleared);
    QVERIFY(UserAccounts(m_data->db()).ensureMasterUser(QStringLiteral("5173")));
    addUser(QStringLiteral("Kim"), UserAccounts::restricted, QStringLiteral("Pw9"));
    m_dialogs->setNextAnswer(false);
    auto dialog = showDialog();
    dialog->userCombo()->setEditText(name);
    QTest::keyClicks(dialog->passwordEdit(), password);
    // Key_Enter from the keypad is accepted as well as Return.
    QTest::keyClick(dialog->passwordEdit(), Qt::Key_Enter);

    QTRY_VERIFY(!dialog->isChecking());
    QCOMPARE(dialog->logInButton()->text(), caption);
    QCOMPARE(dialog->passwordEdit()->text().isEmpty(), passwordCleared);
    QVERIFY(dialog->isVisible());
    // The single box is the update question, asked because this ini has no AUTO entry.
    QCOMPARE(m_dialogs->shown().size(), 1); // only the update question
    QVERIFY(!SignInState::current().SignedIn);
    // A failed attempt leaves the previous user's name in place.
    QCOMPARE(SignInState::current().SignedInUser, QStringLiteral("이전"));
}

void TestFrmLogIn::cancelLeavesNobodySignedIn()
{
    // Answering yes must store AUTO=1.
    m_dialogs->setNextAnswer(true);
    auto dialog = showDialog();
    QCOMPARE(m_data->home().readFile("Hanvara.ini").contains("AUTO=1"), true);
    QTest::keyClicks(dialog->passwordEdit(), QStringLiteral("5173"));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!SignInState::current().SignedIn);
    // Cancel rejects the dialog; the flag stays cleared and the seeded restricted level is
    // untouched.
    QCOMPARE(SignInState::current().SignedInLevel, UserAccounts::restricted);
}

void TestFrmLogIn::pictureFromProgramFolder()
{
    // Whether pic/login.jpg exists is decided at construction, so one dialog is built before the
    // picture is saved and another after.
    QVERIFY(!TFrmLogIn(*m_dm, m_data->home().path()).usesPictureFile());
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(m_data->home().dir().mkpath("pic"));
    QVERIFY(picture.save(m_data->home().filePath("pic/login.jpg"), "JPG"));
    QVERIFY(TFrmLogIn(*m_dm, m_data->home().path()).usesPictureFile());
}

void TestFrmLogIn::wrongPasswordsSlowDown()
{
    QVERIFY(m_data->home().writeFile("Hanvara.ini", "[SNTP]\nSERVER=\n[UPDATE]\nAUTO=0\n"));
    addUser(QStringLiteral("마스터"), UserAccounts::unrestricted, QStringLiteral("right1"));
    QDateTime now(QDate(2026, 12, 15), QTime(9, 0));
    // Moves the fake clock by the given seconds and publishes it through Clock::setNowForTesting.
    const auto advance = [&now](int seconds) {
        now = now.addSecs(seconds);
        Clock::setNowForTesting(now);
    };
    advance(0);
    auto dialog = showDialog();
    const auto attempt = [&](const QString& password) {
        dialog->passwordEdit()->setText(password);
        QTest::keyClick(dialog->passwordEdit(), Qt::Key_Return);
        // If the check never ends, a marker is returned so the comparison fails with readable
        // text.
        if (!QTest::qWaitFor([&] { return !dialog->isChecking(); }))
            return QStringLiteral("(still checking)");
        return dialog->logInButton()->text();
    };
    // Three wrong passwords, each one second after the last, all get the plain caption: no wait
    // blocks them.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(attempt("wrong"), QStringLiteral("비밀번호가 틀립니다."));
        advance(1);
    }
    // Right after a failure even the right password is not looked at.
    advance(-1);
    // Rewound to the instant of the third failure, one second of waiting is still left, so even
    // the right password is refused.
    QCOMPARE(attempt("right1"), SignInThrottle::waitCaption(1));
    QVERIFY(!SignInState::current().SignedIn);
    advance(1);
    QCOMPARE(attempt("wrong"), QStringLiteral("비밀번호가 틀립니다."));
    // After the fourth failure, at that same instant, the wait doubles to two seconds.
    QCOMPARE(attempt("right1"), SignInThrottle::waitCaption(2)); // doubled after three
    advance(1);
    // One second later, one second remains.
    QCOMPARE(attempt("right1"), SignInThrottle::waitCaption(1));
    advance(1);
    // Two seconds after the fourth failure the wait is over, and the right password is checked and
    // accepted.
    attempt("right1");
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(SignInState::current().SignedIn);
    // A successful sign-in leaves no wait behind.
    QCOMPARE(SignInThrottle::shared().secondsToWait(), 0);
}

void TestFrmLogIn::importedUserChoosesOwnPassword()
{
    QVERIFY(m_data->home().writeFile("Hanvara.ini", "[SNTP]\nSERVER=\n[UPDATE]\nAUTO=0\n"));
    addUser(QStringLiteral("관리자"), UserAccounts::unrestricted, QStringLiteral("5173"));
    // PwReset = 1 forces the user to choose a new password on the next sign-in.
    QVERIFY(m_data->exec("UPDATE UserList SET PwReset = 1"));
    auto dialog = showDialog();
    const auto signIn = [&] {
        dialog->passwordEdit()->setText(QStringLiteral("5173"));
        QTest::keyClick(dialog->passwordEdit(), Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !dialog->isChecking(); }));
    };

    // A null input stands for cancelling the prompt. The sign-in is then refused with its own
    // caption, and the flag stays 1.
    m_dialogs->setNextInput(std::nullopt);
    signIn();
    QCOMPARE(dialog->logInButton()->text(), QStringLiteral("새 비밀번호를 정해야 합니다."));
    QVERIFY(!SignInState::current().SignedIn);
    QCOMPARE(m_data->scalar("SELECT PwReset FROM UserList").toInt(), 1);

    // The inputs are queued in order. 5173 twice equals the old password and is refused with
    // samePassword; mine12 then mine13 differ and give passwordsDiffer; mine12 twice is accepted.
    // The list of texts below traces these three rounds.
    for (const char* input : {"5173", "5173", "mine12", "mine13", "mine12", "mine12"})
        m_dialogs->setNextInput(QString::fromLatin1(input));
    // Drops the texts recorded during the cancelled attempt, so only this round is compared.
    m_dialogs->clear();
    signIn();
    QCOMPARE(m_dialogs->texts(),
             QStringList({PasswordReset::prompt, PasswordReset::confirmPrompt, PasswordReset::samePassword,
                          PasswordReset::prompt, PasswordReset::confirmPrompt, UserAccounts::passwordsDiffer,
                          PasswordReset::prompt, PasswordReset::confirmPrompt}));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(SignInState::current().SignedInUser, QStringLiteral("관리자"));
    QCOMPARE(m_data->scalar("SELECT PwReset FROM UserList").toInt(), 0);
    // The new password is stored so that VerifyPassword accepts it against the saved Passwd value.
    QVERIFY(VerifyPassword("mine12", m_data->scalar("SELECT Passwd FROM UserList").toString()));
}

void TestFrmLogIn::enterPressedTwiceChecksOnce()
{
    QVERIFY(m_data->home().writeFile("Hanvara.ini", "[SNTP]\nSERVER=\n[UPDATE]\nAUTO=0\n"));
    addUser(QStringLiteral("관리자"), UserAccounts::unrestricted, QStringLiteral("5173"));
    // A user who must choose a password is asked once per accepted check.
    QVERIFY(m_data->exec("UPDATE UserList SET PwReset = 1"));
    auto dialog = showDialog();
    // Two cancellations are queued, but only one prompt may consume them.
    m_dialogs->setNextInput(std::nullopt);
    m_dialogs->setNextInput(std::nullopt);
    dialog->passwordEdit()->setText(QStringLiteral("5173"));
    QTest::keyClick(dialog->passwordEdit(), Qt::Key_Return);
    // The check runs off the window's thread: the window is back at once.
    QVERIFY(dialog->isChecking());
    // A second Return during the check must not start another one.
    QTest::keyClick(dialog->passwordEdit(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isChecking(), 5000);
    // A short extra wait gives any second check time to raise a prompt; the texts must still hold
    // only one.
    QTest::qWait(50);
    QCOMPARE(m_dialogs->texts(), QStringList({PasswordReset::prompt}));
    QCOMPARE(dialog->logInButton()->text(), QStringLiteral("새 비밀번호를 정해야 합니다."));
}

QTEST_MAIN(TestFrmLogIn)
#include "TestFrmLogIn.moc"
