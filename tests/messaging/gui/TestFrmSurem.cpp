/*
 * Drives the bulk message dialog through StandinFixture, whose scripted library answers and call
 * log let each test check the exact arguments of every library call. init installs scripted
 * message boxes, opens a scratch database and its data module, and freezes the clock. cleanup
 * releases them in reverse order. open builds the dialog for two customers and shows it, and
 * signIn fills the account fields and clicks the login button directly. Tests either walk the
 * dialog by keyboard or call its click handlers and then compare the dialog's labels, the grid's
 * rows, the shown message boxes and the logged calls.
 */
#include "../StandinFixture.h"
#include "common/Clock.h"
#include "data/TDm.h"
#include "messaging/gui/MessageCollectionPanel.h"
#include "messaging/gui/SmsRecipientGrid.h"
#include "messaging/gui/SymbolPalette.h"
#include "messaging/gui/TFrmDllDownLoad.h"
#include "messaging/gui/TFrmSurem.h"
#include "settings/Settings.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QtTest>

// The bulk message screen against the stand-in library: the keyboard walk
// from sign-in to sending, placeholders and the 90-byte limit, refusals
// before sending, reserved sending and a library that is missing.
class TestFrmSurem : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dialogs = ScriptedDialogs::install();
        m_data = std::make_unique<ScratchDatabase>();
        QVERIFY(m_data->isOpen());
        m_dm = std::make_unique<TDm>(m_data->db());
        QVERIFY(m_dm->open());
        m_standins = std::make_unique<StandinFixture>();
        // The reserved send time is taken from this clock, which is why 10:00 shows up later as
        // "102800".
        Clock::setNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(10, 0, 0)));
    }
    void cleanup()
    {
        Clock::setNowForTesting(std::nullopt);
        m_standins.reset();
        m_dm.reset();
        m_data.reset();
    }

    void enterAloneSignsInAndSends();
    void paletteAndMessageLimit();
    void symbolsAndSavedMessagesByKeyboard();
    void refusedBeforeAnythingIsSent();
    void reservedSendingAndStop_data();
    void reservedSendingAndStop();
    void missingLibraryIsOfferedForDownload();

private:
    // The two customers differ in which date they carry, so the birthday placeholder resolves for
    // the first and comes out empty for the second.
    static MailingList twoCustomers()
    {
        MailingEntry first;
        first.Name = QStringLiteral("김미영");
        first.Hp = QStringLiteral("010-1111-2222");
        first.YBirthday = QStringLiteral("1990-03-07");
        MailingEntry second;
        second.Name = QStringLiteral("이수진");
        second.Hp = QStringLiteral("010-3333-4444");
        second.YMarryday = QStringLiteral("2015-05-01");
        return {first, second};
    }
    std::unique_ptr<TFrmSurem> open(SmsMode mode = SmsMode::Customers,
                                    const MailingList& customers = twoCustomers())
    {
        auto dialog = std::make_unique<TFrmSurem>(*m_dm, m_standins->folder(), mode,
                                                  SmsRecipients::fromCustomers(customers));
        dialog->show();
        // A short wait lets the shown dialog settle its focus before keys are sent to it.
        QTest::qWait(1);
        return dialog;
    }
    void signIn(TFrmSurem& dialog)
    {
        dialog.findChild<QLineEdit*>(QStringLiteral("edtId"))->setText(QStringLiteral("salon"));
        dialog.findChild<QLineEdit*>(QStringLiteral("edtPassword"))->setText(QStringLiteral("pw"));
        dialog.btnLoginClick();
    }

    ScriptedDialogs* m_dialogs = nullptr;
    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    std::unique_ptr<StandinFixture> m_standins;
};

void TestFrmSurem::enterAloneSignsInAndSends()
{
    // Login gives a balance of 1000 at 30 per message, so the count is 1000/30 = 33. The two sends
    // leave 970 and then 940, so the count becomes 940/30 = 31.
    m_standins->setScript({QStringLiteral("UserLogin\t1\t우리미용실\t02\t123\t4567\t1000\t30"),
                           QStringLiteral("SMSSend\t1\t970"), QStringLiteral("SMSSend\t1\t940")});
    {
        // The dialog lives only in this block, so its calls are logged before the log is compared
        // below.
        auto dialog = open();
        QCOMPARE(dialog->statusText(0), QStringLiteral("DLL OK"));
        QVERIFY(!dialog->sendButton()->isEnabled());
        Keyboard::type(dialog.get(), QStringLiteral("salon"));
        Keyboard::press(dialog.get(), Qt::Key_Return);
        Keyboard::type(dialog.get(), QStringLiteral("pw"));
        Keyboard::press(dialog.get(), Qt::Key_Return); // signs in
        QCOMPARE(dialog->balanceText(), QStringLiteral("1,000"));
        QCOMPARE(dialog->countText(), QStringLiteral("33"));
        QVERIFY(!dialog->loginButton()->isEnabled());
        QCOMPARE(Keyboard::focusOf(dialog.get()), dialog->messageEdit());
        // Hangul counts two bytes and ASCII one: the two 8-byte placeholders, 님 (2) and a space
        // (1) make 19.
        Keyboard::type(dialog.get(), QStringLiteral("{{성명}}님 {{생일}}"));
        QCOMPARE(dialog->lengthLabel()->text(), QStringLiteral("19/90"));
        // Enter in the message moves to the send button instead of adding a line.
        Keyboard::press(dialog.get(), Qt::Key_Return);
        QCOMPARE(Keyboard::focusOf(dialog.get()), dialog->sendButton());
        Keyboard::press(dialog.get(), Qt::Key_Return);

        QTRY_VERIFY(!dialog->isSending());
        QCOMPARE(m_dialogs->lastText(), QStringLiteral("전송 요청 완료"));
        QCOMPARE(dialog->balanceText(), QStringLiteral("940"));
        QCOMPARE(dialog->countText(), QStringLiteral("31"));
        QCOMPARE(dialog->sentText(), QStringLiteral("2"));
        const QList<SmsRecipient> rows = dialog->grid()->recipients();
        QCOMPARE(rows[0].result, QStringLiteral("성공"));
        // Rows that succeeded are unticked, so sending again would not repeat them.
        QVERIFY(!rows[0].ticked && !rows[1].ticked);
    }
    QCOMPARE(m_standins->names(),
             QStringList({"UserCashCheck", "UserLogin", "SMSConnect", "SMSSend", "SMSSend", "SMSClose"}));
    const QList<QStringList> sends = m_standins->calls(QStringLiteral("SMSSend"));
    // The birthday 1990-03-07 becomes "03월07일". The reserved time is 10:00 plus 28 minutes 48
    // seconds, 10:28:48, sent with its seconds as 00.
    QCOMPARE(sends[0].mid(5, 15),
             QStringList({"salon", "우리미용실", "KM-R4T-QX", "한바라", "010", "1111", "2222", "김미영", "02",
                          "123", "4567", "김미영님 03월07일", "20261215",
                          "102800"})); // reserved, as the box starts
    // The second customer has no birthday, so its placeholder becomes empty and only the trailing
    // space is left.
    QCOMPARE(sends[1].at(16), QStringLiteral("이수진님 "));
    QCOMPARE(m_standins->calls(QStringLiteral("UserLogin")).first(),
             QStringList({"UserLogin", "salon", "pw"}));
    // The id is kept, the password never.
    const Settings settings(m_standins->folder());
    QCOMPARE(settings.readText(SettingsKeys::SuremAccountId), QStringLiteral("salon"));
    QVERIFY(!m_standins->home().readFile(QStringLiteral("Hanvara.ini")).contains("pw"));
}

void TestFrmSurem::paletteAndMessageLimit()
{
    auto reservations = open(SmsMode::Reservations);
    // The third argument is the cell text expected at that position, and a cell that is empty in a
    // mode inserts nothing.
    reservations->insertCell(0, 1, QStringLiteral("생일")); // nothing in this mode
    reservations->insertCell(0, 3, QStringLiteral("예약"));
    reservations->insertCell(1, 5, QStringLiteral("♥"));
    QCOMPARE(reservations->messageEdit()->toPlainText(), QStringLiteral("{{예약일시분}}♥"));

    auto customers = open();
    QPlainTextEdit* message = customers->messageEdit();
    message->setPlainText(QString(44, QChar(0xAC00)));
    // 44 Hangul make 88 bytes, and the 8-byte name placeholder would make 96, so the insert is
    // refused without a message box.
    customers->insertCell(0, 0, QStringLiteral("성명")); // would make 96 bytes: dropped
    QCOMPARE(message->toPlainText(), QString(44, QChar(0xAC00)));
    message->moveCursor(QTextCursor::End);
    // The 2-byte heart brings the 88 bytes to exactly 90, which is still allowed.
    customers->insertCell(1, 5, QStringLiteral("♥"));
    QCOMPARE(customers->lengthLabel()->text(), QStringLiteral("90/90"));
    m_dialogs->clear();
    message->moveCursor(QTextCursor::End);
    // One more ASCII byte would make 91: the character is removed again and a warning is shown.
    message->insertPlainText(QStringLiteral("a"));
    QCOMPARE(m_dialogs->texts(), QStringList(QStringLiteral("더 이상 입력 할 수 없습니다.")));
    QCOMPARE(customers->lengthLabel()->text(), QStringLiteral("90/90"));
    QCOMPARE(message->toPlainText(), QString(44, QChar(0xAC00)) + QStringLiteral("♥"));

    // Folding the panel turns the button into an offer to show it again.
    customers->togglePanel();
    QCOMPARE(customers->findChild<QPushButton*>(QStringLiteral("btnFold"))->text(),
             QStringLiteral("[특수 문자/ 메세지 모음] 보이기"));
}

// F2 and F3 reach the symbols and the saved messages; Enter uses what is
// under the cursor and returns to the message, Esc returns without it.
void TestFrmSurem::symbolsAndSavedMessagesByKeyboard()
{
    auto dialog = open();
    QWidget* window = dialog.get();
    QPlainTextEdit* message = dialog->messageEdit();
    message->setFocus();
    // The panel starts unfolded here, so this call folds it and the following F2 has to unfold it.
    dialog->togglePanel(); // folded: the keys unfold it
    Keyboard::press(window, Qt::Key_F2);
    QCOMPARE(Keyboard::focusOf(window), dialog->palette());
    Keyboard::press(window, Qt::Key_Return); // the first cell: the name
    QCOMPARE(Keyboard::focusOf(window), message);
    Keyboard::type(window, QStringLiteral("님"));
    Keyboard::press(window, Qt::Key_F2);
    Keyboard::pressTimes(window, Qt::Key_Down, 1);
    Keyboard::pressTimes(window, Qt::Key_Right, 5);
    // Space inserts the heart but, unlike Enter, keeps the focus on the palette, so two presses
    // insert two hearts.
    Keyboard::press(window, Qt::Key_Space); // stays for more
    Keyboard::press(window, Qt::Key_Space);
    QCOMPARE(Keyboard::focusOf(window), dialog->palette());
    // Esc goes back to the message without inserting the selected cell and without closing the
    // dialog.
    Keyboard::press(window, Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    QCOMPARE(Keyboard::focusOf(window), message);
    QCOMPARE(message->toPlainText(), QStringLiteral("{{성명}}님♥♥"));

    // Saved under a theme: F3, Down to the theme, Tab to "입력된 메세지 저장".
    Keyboard::press(window, Qt::Key_F3);
    // F3 puts the focus on the theme box of the message collection.
    QCOMPARE(Keyboard::focusOf(window), dialog->collection()->themeBox());
    Keyboard::press(window, Qt::Key_Down);
    Keyboard::press(window, Qt::Key_Tab);
    Keyboard::press(window, Qt::Key_Tab);
    QCOMPARE(Keyboard::focusOf(window), dialog->collection()->saveButton());
    Keyboard::press(window, Qt::Key_Return);
    QCOMPARE(dialog->collection()->list()->rowCount(), 1);

    // Chosen back into an emptied message: F3, Enter to the list, Enter.
    message->clear();
    Keyboard::press(window, Qt::Key_F3);
    Keyboard::press(window, Qt::Key_Return);
    QCOMPARE(Keyboard::focusOf(window), dialog->collection()->list());
    Keyboard::press(window, Qt::Key_Return);
    QCOMPARE(Keyboard::focusOf(window), message);
    QCOMPARE(message->toPlainText(), QStringLiteral("{{성명}}님♥♥"));
    Keyboard::press(window, Qt::Key_F3);
    Keyboard::press(window, Qt::Key_Return);
    // Delete removes the saved message at once, without asking.
    Keyboard::press(window, Qt::Key_Delete);
    QCOMPARE(dialog->collection()->list()->rowCount(), 0);
    // The whole walk must not raise any message box.
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestFrmSurem::refusedBeforeAnythingIsSent()
{
    // A balance of 30 at 20 per message gives a count of 1, fewer than the two ticked customers.
    m_standins->setScript({QStringLiteral("UserLogin\t1\tshop\t02\t123\t4567\t30\t20")});
    MailingList customers = twoCustomers();
    customers[1].Name = QStringLiteral("황보은하수");
    auto dialog = open(SmsMode::Customers, customers);
    signIn(*dialog);
    QCOMPARE(dialog->countText(), QStringLiteral("1"));

    dialog->btnSendClick();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("메세지를 입력하세요"));
    dialog->messageEdit()->setPlainText(QStringLiteral("안녕하세요"));
    dialog->btnSendClick();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("잔액이 부족합니다.\n\n요금을 충전하고 발송하세요"));

    // The second customer's name makes the message too long: nothing goes out.
    dialog->messageEdit()->setPlainText(QString(41, QChar(0xAC00)) + QStringLiteral("{{성명}}")); // 90 bytes
    dialog->btnSendClick();
    // The refusal names the customer by its 1-based row, and neither the connect nor the send call
    // is made.
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("[2] 번 고객 메세지 길이 초과 "));
    QVERIFY(m_standins->calls(QStringLiteral("SMSSend")).isEmpty());
    QVERIFY(m_standins->calls(QStringLiteral("SMSConnect")).isEmpty());

    dialog->grid()->tickAll(false);
    m_dialogs->clear();
    // With nobody ticked the send ends without any message.
    dialog->btnSendClick(); // nobody ticked: ends silently
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestFrmSurem::reservedSendingAndStop_data()
{
    QTest::addColumn<bool>("untick");
    // Row one keeps the reservation box ticked and expects the date and time set below. Row two
    // unticks it and expects all zeros for sending at once.
    QTest::addColumn<QStringList>("sendTime"); // reservation date and time passed to SMSSend
    QTest::newRow("reserved, as it starts") << false << QStringList{"20261224", "090500"};
    QTest::newRow("unticked: at once") << true << QStringList{"00000000", "000000"};
}

void TestFrmSurem::reservedSendingAndStop()
{
    QFETCH(bool, untick);
    QFETCH(QStringList, sendTime);
    // SMSSend answers 67, a code that is neither success nor a refused number, and the balance
    // check that follows answers 5000.
    m_standins->setScript({QStringLiteral("SMSSend\t67"), QStringLiteral("UserCashCheck\t1\t5000\t20")});
    auto dialog = open();
    auto* reserve = dialog->findChild<QCheckBox*>(QStringLiteral("chkReserve"));
    auto* date = dialog->findChild<QDateEdit*>(QStringLiteral("dateReserve"));
    auto* time = dialog->findChild<QTimeEdit*>(QStringLiteral("timeReserve"));
    QVERIFY(reserve->isChecked());
    QVERIFY(date->isEnabled() && time->isEnabled());
    // The clock is moved only after the dialog is open, so the reservation time is refreshed from
    // this moment at sign-in.
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(23, 45, 0)));
    signIn(*dialog);
    // Now plus 28 minutes 48 seconds, past midnight.
    QCOMPARE(date->date(), QDate(2026, 12, 16));
    // 23:45:00 plus 28:48 is 00:13:48 on the next day, shown to the minute.
    QCOMPARE(time->time(), QTime(0, 13));
    date->setDate(QDate(2026, 12, 24));
    time->setTime(QTime(9, 5));
    if (untick)
        reserve->setChecked(false);
    dialog->messageEdit()->setPlainText(QStringLiteral("예약 안내"));
    dialog->btnSendClick();
    QTRY_VERIFY(!dialog->isSending());

    const QList<QStringList> sends = m_standins->calls(QStringLiteral("SMSSend"));
    QCOMPARE(sends.size(), 1);
    QCOMPARE(sends[0].mid(17, 2), sendTime);
    // Another code than a refused number stops the send and queries the balance again.
    QCOMPARE(m_dialogs->shown().at(m_dialogs->shown().size() - 2).title, QStringLiteral("진행 중단"));
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("전송 요청 중단됨"));
    QCOMPARE(m_standins->names().last(), QStringLiteral("UserCashCheck"));
    QCOMPARE(dialog->balanceText(), QStringLiteral("5,000"));
    QCOMPARE(dialog->grid()->recipients().at(0).result, QStringLiteral("실패"));
    // The failed row stays ticked, so it can be sent again.
    QVERIFY(dialog->grid()->recipients().at(0).ticked);
}

void TestFrmSurem::missingLibraryIsOfferedForDownload()
{
    // A fixture with an empty list provides no library in its folder.
    StandinFixture empty(QStringList{});
    bool offered = false;
    // The download dialog is answered before construction because it opens while the constructor
    // runs.
    onNextDialog<TFrmDllDownLoad>([&](TFrmDllDownLoad* download) {
        offered = true;
        QCOMPARE(download->windowTitle(), QStringLiteral("DLL 다운받기"));
        download->reject();
    });
    TFrmSurem dialog(*m_dm, empty.folder(), SmsMode::Customers, SmsRecipients::fromCustomers(twoCustomers()));
    QVERIFY(offered);
    QCOMPARE(dialog.statusText(0), QStringLiteral("DLL 실패"));
    QVERIFY(!dialog.loginButton()->isEnabled());
    // Without a library, signing in and checking the balance are disabled, but the recipient grid
    // still fills.
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("btnBalance"))->isEnabled());
    QCOMPARE(dialog.grid()->rowCount(), 2); // the list still works
}

QTEST_MAIN(TestFrmSurem)
#include "TestFrmSurem.moc"
