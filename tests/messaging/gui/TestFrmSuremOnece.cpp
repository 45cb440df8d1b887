/*
 * Drives the quick one-customer message dialog through StandinFixture, with scripted message boxes
 * and no database. The constructor splits a dashed phone number into three fields and trims the
 * name. It also reads the sender fields kept in Settings. A keyboard walk fills the sender, moves
 * through the receiver fields to the message and sends. Tests then compare the logged library
 * calls and the saved settings. Refusals are triggered by clicking handlers directly, and each
 * checks the message shown and where focus went.
 */
#include "../StandinFixture.h"
#include "messaging/gui/TFrmSuremOnece.h"
#include "settings/Settings.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// The quick message to one customer: the keyboard walk that sends it, the
// settings it keeps, and the field each refusal sends the user back to.
class TestFrmSuremOnece : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dialogs = ScriptedDialogs::install();
        m_standins = std::make_unique<StandinFixture>();
    }
    void cleanup() { m_standins.reset(); }

    void enterAloneWalksToSendAndKeepsTheSender()
    {
        // Only the balance check is scripted: 100 to spend at 20 per message, so one send leaves
        // 80.
        m_standins->setScript({QStringLiteral("UserCashCheck\t1\t100\t20")});
        {
            TFrmSuremOnece dialog(m_standins->folder(), QStringLiteral(" 김미영 "),
                                  QStringLiteral("010-9876-5432"));
            dialog.show();
            QTest::qWait(1);
            QCOMPARE(dialog.statusText(0), QStringLiteral("DLL OK"));
            QCOMPARE(dialog.statusText(1), QStringLiteral("결과"));
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("edtTo2"))->text(), QStringLiteral("9876"));
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("edtName"))->text(),
                     QStringLiteral("김미영"));
            // Each Enter moves from the id to the sender name and then through the three sender
            // phone parts.
            for (const QString& text :
                 {QStringLiteral("salon"), QStringLiteral("우리미용실"), QStringLiteral("02"),
                  QStringLiteral("123"), QStringLiteral("4567")}) {
                Keyboard::type(&dialog, text);
                Keyboard::press(&dialog, Qt::Key_Return);
            }
            QStringList visited;
            // Enter is pressed up to ten times until the message has focus, and the names passed
            // are recorded in visited.
            QVERIFY(Keyboard::enterUntil(
                &dialog, dialog.findChild<QPlainTextEdit*>(QStringLiteral("edtMessage")), 10, &visited));
            QCOMPARE(visited, QStringList({"edtTo1", "edtTo2", "edtTo3", "edtName"}));
            Keyboard::type(&dialog, QStringLiteral("내일 2시 예약입니다"));
            Keyboard::press(&dialog, Qt::Key_Return);
            QCOMPARE(Keyboard::focusOf(&dialog), dialog.sendButton());
            Keyboard::press(&dialog, Qt::Key_Return);
            QCOMPARE(dialog.statusText(2), QStringLiteral("[김미영] 성공"));
            QCOMPARE(dialog.balanceText(), QStringLiteral("80"));
            QVERIFY(m_dialogs->shown().isEmpty());
        }
        // No login call is made: the quick send goes straight from the balance check to the single
        // send.
        QCOMPARE(m_standins->names(), QStringList({"UserCashCheck", "SMSUnitSend"}));
        // The two trailing zero fields send at once, and the sender and receiver numbers are
        // passed in three parts each.
        QCOMPARE(m_standins->calls(QStringLiteral("SMSUnitSend")).first().mid(1),
                 QStringList({"salon", "우리미용실", "KM-R4T-QX", "한바라", "02", "123", "4567", "김미영",
                              "010", "9876", "5432", "내일 2시 예약입니다", "00000000", "000000", "1"}));
        const Settings settings(m_standins->folder());
        QCOMPARE(settings.readText(SettingsKeys::QuickSmsUserId), QStringLiteral("salon"));
        QCOMPARE(settings.readText(SettingsKeys::QuickSmsSender), QStringLiteral("우리미용실"));
        QCOMPARE(settings.readText(SettingsKeys::QuickSmsPhone3), QStringLiteral("4567"));

        // The next time the sender is filled in from the settings.
        TFrmSuremOnece again(m_standins->folder(), QStringLiteral("이수진"), QStringLiteral("02-12"));
        QCOMPARE(again.findChild<QLineEdit*>(QStringLiteral("edtSangho"))->text(),
                 QStringLiteral("우리미용실"));
        QCOMPARE(again.findChild<QLineEdit*>(QStringLiteral("edtTo1"))->text(), QString()); // not split
    }

    void refusalsFocusTheirField()
    {
        // With an empty number the send is refused before any library call.
        TFrmSuremOnece dialog(m_standins->folder(), QStringLiteral("김미영"), QString());
        dialog.show();
        QTest::qWait(1);
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("edtMessage"))->setPlainText(QStringLiteral("안녕"));
        dialog.btnSendClick();
        QCOMPARE(m_dialogs->lastText(), QStringLiteral("수신전화 번호를 올바르게 입력하세요"));
        QCOMPARE(dialog.focusWidget()->objectName(), QStringLiteral("edtTo1"));
        // The balance check needs an id first and sends the focus to the id field.
        dialog.btnBalanceClick();
        QCOMPARE(m_dialogs->lastText(), QStringLiteral("아이디를 입력하세요"));
        QCOMPARE(dialog.focusWidget()->objectName(), QStringLiteral("edtId"));
        QVERIFY(m_standins->calls().isEmpty());
    }

private:
    ScriptedDialogs* m_dialogs = nullptr;
    std::unique_ptr<StandinFixture> m_standins;
};

QTEST_MAIN(TestFrmSuremOnece)
#include "TestFrmSuremOnece.moc"
