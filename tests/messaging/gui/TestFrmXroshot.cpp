/*
 * Drives TFrmXroshot against the scripted gateway library. Each test writes script lines through
 * StandinFixture, works the dialog by its slots or by keyboard, and then checks the screen's text,
 * counters and log against the calls the library recorded. init builds a ScratchDatabase, a TDm
 * opened on it, the scripted message boxes and the fixture, and cleanup releases them in reverse.
 * Recipients come from booked(), which makes numbered reservations with distinct mobile numbers.
 * Submit results reach the screen from a library thread, so the waits use the QTRY_ macros.
 */
#include "../StandinFixture.h"
#include "data/TDm.h"
#include "messaging/gui/TFrmXroshot.h"
#include "settings/Settings.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

// The gateway screen against the stand-in library: signing in by keyboard,
// the account checks, a text message to 101 people in two batches whose
// results arrive from the library's own thread, and unbinding on close.
class TestFrmXroshot : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The returned object is kept so tests can read the text of the last message box the
        // screen raised.
        m_dialogs = ScriptedDialogs::install();
        m_data = std::make_unique<ScratchDatabase>();
        QVERIFY(m_data->isOpen());
        m_dm = std::make_unique<TDm>(m_data->db());
        QVERIFY(m_dm->open());
        // After this, setScript decides what each library entry point answers, and calls with no
        // scripted line answer with the defaults written in the library's source.
        m_standins = std::make_unique<StandinFixture>();
    }
    void cleanup()
    {
        // Released in reverse order of creation: TDm was built on m_data's database, so it goes
        // before m_data.
        m_standins.reset();
        m_dm.reset();
        m_data.reset();
    }

    // No fn_x_bind line is scripted, so bind answers with its fallbacks (result 1, out code 0) and
    // sign-in succeeds; the user and money answers then fill the log.
    void enterAloneSignsInAndReadsTheAccount()
    {
        // User fields: account number, sender name and mobile. Money fields: kind 2, payment
        // method 24 and balance 15000, which the log prints with a thousands separator as 15,000.
        m_standins->setScript({QStringLiteral("fn_x_user_info\t1\t0\t0701234\t우리미용실\t01011112222"),
                               QStringLiteral("fn_x_money_status\t1\t0\t2\t24\t15000")});
        {
            TFrmXroshot dialog(*m_dm, m_standins->folder(), booked(2));
            dialog.show();
            // Lets the event loop run after show() so the window is up before keys are sent to it.
            QTest::qWait(1);
            signInByKeyboard(dialog);
            QVERIFY(dialog.isSignedIn());
            QCOMPARE(dialog.bindButton()->text(), QStringLiteral("접속 완료"));
            QVERIFY(dialog.sendTextButton()->isEnabled());
            QCOMPARE(
                dialog.log()->toPlainText().split(QLatin1Char('\n')),
                QStringList({"로그인   : (XR)성공", "  크로샷번호   = 0701234", "  발송용이름   = 우리미용실",
                             "  핸드폰번호   = 01011112222", "  크로샷번호   = 0701234",
                             "  결제방법      = 24", "  현재잔액      = 15,000"}));
            // Closing the dialog and leaving this scope is what produces the fn_x_unbind call
            // checked next.
            dialog.reject();
        }
        // The exact order matters: sign-in, user info, money status, and unbind only after the
        // dialog closed; no submit was made.
        QCOMPARE(m_standins->names(),
                 QStringList({"fn_x_bind", "fn_x_user_info", "fn_x_money_status", "fn_x_unbind"}));
        // Position 0 of a recorded call is the entry name, so mid(1) leaves the arguments in
        // fn_x_bind's order, with the callback logged only as set.
        QCOMPARE(m_standins->calls(QStringLiteral("fn_x_bind")).first().mid(1),
                 QStringList({"1", "salon", "pw", "xroshot.com", "1", "callback", "0", "0"}));
        // A successful sign-in stores the id in the program folder's settings.
        QCOMPARE(Settings(m_standins->folder()).readText(SettingsKeys::GatewayUserId),
                 QStringLiteral("salon"));
    }

    // The bind lines are used in turn: result 5 fails with a message box, result 1 with out code
    // 17 is logged as a refused password, and the third succeeds. The money answer then gives kind
    // 1, method 10 and balance 0, which brings up the billing notice and keeps text sending
    // disabled.
    void refusedSignIns()
    {
        m_standins->setScript({QStringLiteral("fn_x_bind\t5\t0"), QStringLiteral("fn_x_bind\t1\t17"),
                               QStringLiteral("fn_x_bind\t1\t0"),
                               QStringLiteral("fn_x_money_status\t1\t0\t1\t10\t0")});
        // The dialog is never shown; its slots are called directly.
        TFrmXroshot dialog(*m_dm, m_standins->folder(), booked(1));
        dialog.btnBindClick();
        QCOMPARE(m_dialogs->lastText(), QStringLiteral("로그인 : 크로샷에 접속 에러(F)"));
        dialog.btnBindClick();
        QCOMPARE(dialog.log()->toPlainText(), QStringLiteral("로그인   : (XR)잘못된 비밀번호(BIND)"));
        QVERIFY(!dialog.isSignedIn());
        dialog.btnBindClick();
        QVERIFY(dialog.isSignedIn());
        QCOMPARE(m_dialogs->lastText(), QStringLiteral("전화요금 합산 청구 등록 후 이용하세요"));
        QVERIFY(!dialog.sendTextButton()->isEnabled());
    }

    // 101 ticked people with mobile numbers: batches of 100 and 1. The
    // service reports the first as sent and the second as refused, from a
    // thread of the library; the screen counts both through its event loop.
    void sendsBatchesAndCountsTheReportedResults()
    {
        // Each fn_x_submit_2 line gives result, service code and charge: the first batch reports
        // code 0 with a charge of 2000, the second code 7 with no charge.
        m_standins->setScript(
            {QStringLiteral("fn_x_submit_2\t1\t0\t2000"), QStringLiteral("fn_x_submit_2\t1\t7\t0")});
        TFrmXroshot dialog(*m_dm, m_standins->folder(), booked(101));
        // A pause of 1 between batches keeps the two-batch run short.
        dialog.setBatchPause(1);
        // Only the id is set; bind and the account calls are unscripted and answer with their
        // fallbacks.
        dialog.findChild<QLineEdit*>(QStringLiteral("edtId"))->setText(QStringLiteral("salon"));
        dialog.btnBindClick();
        dialog.btnReadClick();
        QCOMPARE(dialog.grid()->rowCount(), 101);
        QCOMPARE(dialog.totalText(), QStringLiteral("101"));
        dialog.findChild<QLineEdit*>(QStringLiteral("edtSubject"))->setText(QStringLiteral("안내"));
        dialog.findChild<QLineEdit*>(QStringLiteral("edtSmsCallback"))->setText(QStringLiteral("021234567"));
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("edtText"))
            ->setPlainText(QStringLiteral("내일 휴무"));
        dialog.btnSendTextClick();
        // Results arrive from the library's own thread about 10 ms after each submit, so the test
        // waits until the screen stops sending.
        QTRY_VERIFY(!dialog.isSending());

        QCOMPARE(m_dialogs->lastText(), QStringLiteral("전송요청을 완료하였습니다...."));
        QVERIFY(!dialog.sendTextButton()->isEnabled());
        QCOMPARE(dialog.tabs()->currentWidget(), dialog.log());
        const QList<QStringList> submits = m_standins->calls(QStringLiteral("fn_x_submit_2"));
        QCOMPARE(submits.size(), 2);
        // Index 13 is the recipient count: 100 in the first batch, 1 in the second.
        QCOMPARE(submits[0].at(13), QStringLiteral("100"));
        QCOMPARE(submits[1].at(13), QStringLiteral("1"));
        // The last person is i = 100 in booked(): name suffix 101 and phone 010 followed by
        // 10000000 + 100, each entry written as name:phone; .
        QCOMPARE(submits[1].at(14), QStringLiteral("예약자101:01010000100;"));
        // Counter 0 reaches 101 only after both callbacks arrive; counters 1 and 2 split them into
        // the 100 reported with code 0 and the 1 reported with code 7.
        QTRY_COMPARE(dialog.counterText(0), QStringLiteral("101"));
        QCOMPARE(dialog.counterText(1), QStringLiteral("100"));
        QCOMPARE(dialog.counterText(2), QStringLiteral("1"));
        // The refused batch's recipient list is copied into the failures pane.
        QCOMPARE(dialog.failures()->toPlainText(), QStringLiteral("예약자101:01010000100;"));
        // The first callback's batch number is logged padded to three digits, with its charge
        // grouped as 2,000.
        QVERIFY(dialog.log()->toPlainText().contains(QStringLiteral("  발송회차 = 001\n  부과요금 = 2,000")));
        QVERIFY(dialog.log()->toPlainText().contains(QStringLiteral("전송결과 : (XR)크로샷 머니 부족")));

        // Nobody ticked, and a missing subject.
        dialog.findChild<QPushButton*>(QStringLiteral("btnNone"))->click();
        // With nobody ticked, the voice send stops at the recipient check before it looks at the
        // subject.
        dialog.btnSendVoiceClick();
        QCOMPARE(m_dialogs->lastText(), QStringLiteral("전송할 인원이 없습니다."));
        dialog.findChild<QPushButton*>(QStringLiteral("btnAll"))->click();
        // With everyone ticked again, the voice subject is still empty, so the subject check fires
        // next.
        dialog.btnSendVoiceClick();
        QCOMPARE(m_dialogs->lastText(),
                 QStringLiteral("메세지 제목이 입력되지 않았습니다.\n메세지 제목을 입력하세요"));
    }

    // From the keyboard alone: sign-in, the recipients, a symbol in the text
    // message (F2), then Alt+3 and the Enter walk of the voice message.
    void voiceMessageByKeyboard()
    {
        // Only the money answer and one submit are scripted; bind and user info use their
        // fallbacks, and the submit reports code 0 with a charge of 500.
        m_standins->setScript({QStringLiteral("fn_x_money_status\t1\t0\t2\t24\t15000"),
                               QStringLiteral("fn_x_submit_2\t1\t0\t500")});
        TFrmXroshot dialog(*m_dm, m_standins->folder(), booked(2));
        dialog.setBatchPause(1);
        dialog.show();
        QTest::qWait(1);
        signInByKeyboard(dialog);
        // After the password's Enter, focus lands on the read button, so one more Enter loads the
        // two people.
        QCOMPARE(Keyboard::focusOf(&dialog)->objectName(), QStringLiteral("btnRead"));
        Keyboard::press(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.grid()->rowCount(), 2);

        // Alt+2 jumps to the text message subject; F2 then Enter leave the symbol in the text box
        // and move focus into it.
        Keyboard::press(&dialog, Qt::Key_2, Qt::AltModifier);
        QCOMPARE(Keyboard::focusOf(&dialog)->objectName(), QStringLiteral("edtSubject"));
        Keyboard::press(&dialog, Qt::Key_F2);
        Keyboard::press(&dialog, Qt::Key_Return);
        QCOMPARE(Keyboard::focusOf(&dialog)->objectName(), QStringLiteral("edtText"));
        QCOMPARE(dialog.findChild<QPlainTextEdit*>(QStringLiteral("edtText"))->toPlainText(),
                 QStringLiteral("*^^*"));

        // Alt+3 switches to the voice message; Enter moves from its subject to the callback
        // number, and enterUntil keeps pressing Enter until the voice text box has focus.
        Keyboard::press(&dialog, Qt::Key_3, Qt::AltModifier);
        QCOMPARE(Keyboard::focusOf(&dialog)->objectName(), QStringLiteral("edtVoiceSubject"));
        Keyboard::type(&dialog, QStringLiteral("휴무 안내"));
        Keyboard::press(&dialog, Qt::Key_Return);
        Keyboard::type(&dialog, QStringLiteral("0212345678"));
        QVERIFY(Keyboard::enterUntil(&dialog, dialog.findChild<QPlainTextEdit*>(QStringLiteral("edtVoice"))));
        Keyboard::type(&dialog, QStringLiteral("내일은 쉽니다"));
        Keyboard::press(&dialog, Qt::Key_Return);
        // Enter in the voice text moves focus to the send button instead of adding a line.
        QCOMPARE(Keyboard::focusOf(&dialog)->objectName(), QStringLiteral("btnSendVoice"));
        Keyboard::press(&dialog, Qt::Key_Return);
        QTRY_VERIFY(!dialog.isSending());

        QCOMPARE(m_dialogs->lastText(), QStringLiteral("전송요청을 완료하였습니다...."));
        const QList<QStringList> submits = m_standins->calls(QStringLiteral("fn_x_submit_2"));
        QCOMPARE(submits.size(), 1);
        // Kind 2 marks the voice submit; positions 9 and 11 hold the subject and the callback
        // number.
        QCOMPARE(submits[0].at(1), QStringLiteral("2"));
        QCOMPARE(submits[0].at(9), QStringLiteral("휴무 안내"));
        QCOMPARE(submits[0].at(11), QStringLiteral("0212345678"));
        // Positions 13 to 16: the count, the list built from booked(2) as name:phone; pairs, an
        // empty text message and the voice text.
        QCOMPARE(submits[0].mid(13, 4),
                 QStringList({"2", "예약자1:01010000000;예약자2:01010000001;", "", "내일은 쉽니다"}));
        // Counter 1 counts both people once the callback reports code 0.
        QTRY_COMPARE(dialog.counterText(1), QStringLiteral("2"));

        // The results, and Tab on to the account pages.
        Keyboard::press(&dialog, Qt::Key_4, Qt::AltModifier);
        QCOMPARE(Keyboard::focusOf(&dialog), dialog.log());
        Keyboard::press(&dialog, Qt::Key_Tab);
        // Tab from the log goes on to the account page buttons.
        QCOMPARE(Keyboard::focusOf(&dialog)->objectName(), QStringLiteral("btnPage_member"));
    }

private:
    // The id, Enter, the password, Enter: signed in.
    static void signInByKeyboard(TFrmXroshot& dialog)
    {
        Keyboard::type(&dialog, QStringLiteral("salon"));
        Keyboard::press(&dialog, Qt::Key_Return);
        Keyboard::type(&dialog, QStringLiteral("pw"));
        Keyboard::press(&dialog, Qt::Key_Return);
    }
    // Reservation i gets name suffix i + 1 and phone 010 followed by 10000000 + i: for i = 0 that
    // is 01010000000, for i = 100 it is 01010000100.
    static QList<Reservation> booked(int count)
    {
        QList<Reservation> list;
        for (int i = 0; i < count; ++i) {
            Reservation r;
            r.Name = QStringLiteral("예약자%1").arg(i + 1);
            r.Handphone = QStringLiteral("010%1").arg(10000000 + i);
            list.append(r);
        }
        return list;
    }

    // Set in init; lastText() gives the latest message box text.
    ScriptedDialogs* m_dialogs = nullptr;
    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    std::unique_ptr<StandinFixture> m_standins;
};

QTEST_MAIN(TestFrmXroshot)
#include "TestFrmXroshot.moc"
