/*
 * Drives the e-mail window against a local SmtpTestServer, each test with its own temporary home
 * folder for Hanvara.ini. The window takes a mailing list and queues only the entries whose
 * address passes its check. Sending runs in the background: the send button is disabled until the
 * run ends, and waitUntilIdle polls for that. The tests cover the Enter walk through the fields,
 * refusal of missing input before anything starts, server-refused addresses, a stop during slow
 * sending, tab keys, and opening the window through the command table.
 */
#include "data/TDm.h"
#include "messaging/gui/EmailCommands.h"
#include "messaging/gui/TFrmEmail.h"
#include "settings/CommandIds.h"
#include "settings/IniFile.h"
#include "shell/gui/CommandTable.h"
#include "support/ScratchDatabase.h"
#include "support/SmtpTestServer.h"
#include "support/TempHome.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

namespace {

// Builds a mailing entry with only a name and address set.
MailingEntry customer(const QString& name, const QString& email)
{
    MailingEntry entry;
    entry.Name = name;
    entry.Email = email;
    return entry;
}

// Four customers, three of them with a valid address (one without a name).
MailingList sampleList()
{
    // The second address has no dot after "@" and is never queued, so three of the four are sent.
    return {customer(QStringLiteral("김민지"), QStringLiteral("minji@example.com")),
            customer(QStringLiteral("이서준"), QStringLiteral("seojun@example")), // no dot after "@"
            customer(QString(), QStringLiteral("noname@example.com")),
            customer(QStringLiteral("박하은"), QStringLiteral("haeun@example.co.kr"))};
}

MailingList numberedList(int count)
{
    MailingList list;
    for (int i = 1; i <= count; ++i)
        list << customer(QStringLiteral("고객%1").arg(i), QStringLiteral("c%1@example.com").arg(i));
    return list;
}

// Polls every 20 ms until the sender has stopped and the send button is enabled again, or the time
// runs out. It returns the state at that point.
bool waitUntilIdle(TFrmEmail& form, int timeoutMs = 30000)
{
    QElapsedTimer waited;
    waited.start();
    while ((form.sender().isRunning() || !form.sendButton()->isEnabled()) && waited.elapsed() < timeoutMs)
        QTest::qWait(20);
    return !form.sender().isRunning() && form.sendButton()->isEnabled();
}

// Sorted, because the mails finish in no fixed order.
QStringList texts(const QListWidget* list)
{
    QStringList all;
    for (int row = 0; row < list->count(); ++row)
        all << list->item(row)->text();
    all.sort();
    return all;
}

} // namespace

class TestFrmEmail : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void enterAloneWalksToSendAndTheMailsArrive();
    void missingInputIsRefused_data();
    void missingInputIsRefused();
    void refusedAddressIsListedAsFailedAndTheOthersSent();
    void stopEndsTheMailingPromptly();
    void listTabsAreReachedByKeys();
    void commandOpensTheWindowWithTheMailingList();

private:
    // Fills the account fields directly, leaving format, body and recipients as the window set
    // them.
    void fillAccount(TFrmEmail& form, const SmtpTestServer& server);

    ScriptedDialogs* m_dialogs = nullptr;
    std::unique_ptr<TempHome> m_home;
};

// A new home folder per test keeps each test's stored settings apart.
void TestFrmEmail::init()
{
    m_dialogs = ScriptedDialogs::install();
    m_home = std::make_unique<TempHome>();
}

void TestFrmEmail::fillAccount(TFrmEmail& form, const SmtpTestServer& server)
{
    form.findChild<QLineEdit*>("edtHost")->setText(server.host());
    form.findChild<QLineEdit*>("edtUser")->setText(QStringLiteral("salon"));
    form.findChild<QLineEdit*>("edtPassword")->setText(QStringLiteral("s3cret-Pw!"));
    form.findChild<QLineEdit*>("edtSenderName")->setText(QStringLiteral("한바라 미용실"));
    form.findChild<QLineEdit*>("edtSenderAddress")->setText(QStringLiteral("salon@example.com"));
    form.findChild<QLineEdit*>("edtSubject")->setText(QStringLiteral("안내"));
}

void TestFrmEmail::enterAloneWalksToSendAndTheMailsArrive()
{
    SmtpTestServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    TFrmEmail form(sampleList(), m_home->path());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The order is the Enter chain. An empty text means the field is passed over with Enter alone.
    const QList<std::pair<const char*, QString>> typed{
        {"edtHost", server.host()},
        {"edtUser", QStringLiteral("salon")},
        {"edtPassword", QStringLiteral("s3cret-Pw!")},
        {"edtSenderName", QStringLiteral("한바라 미용실")},
        {"edtSenderAddress", QStringLiteral("salon@example.com")},
        {"edtSubject", QStringLiteral("12월 이벤트 안내")},
        {"cmbFormat", QString()},
        {"memBody", QStringLiteral("커트 20% 할인")},
        {"lstAttachments", QString()},
    };
    for (const auto& [name, text] : typed) {
        QCOMPARE(Keyboard::focusOf(&form)->objectName(), QString::fromLatin1(name));
        if (!text.isEmpty())
            Keyboard::type(&form, text);
        Keyboard::press(&form, Qt::Key_Return);
    }
    // After the attachments list, Enter lands on the send button.
    QCOMPARE(Keyboard::focusOf(&form), form.sendButton());
    Keyboard::press(&form, Qt::Key_Return);
    // Sending runs in the background: right after the press it is running and the button is
    // disabled.
    QVERIFY(form.sender().isRunning());
    QVERIFY(!form.sendButton()->isEnabled());
    QVERIFY(waitUntilIdle(form));

    QCOMPARE(m_dialogs->lastText(), QStringLiteral("메일을 모두 발송 하였습니다.!"));
    // The address without a dot is neither sent nor listed as failed.
    QCOMPARE(texts(form.sentList()),
             QStringList({QStringLiteral("haeun@example.co.kr"), QStringLiteral("minji@example.com"),
                          QStringLiteral("noname@example.com")}));
    QCOMPARE(form.failedList()->count(), 0);
    // One connection row for each of the three mails.
    QCOMPARE(form.connectionGrid()->rowCount(), 3);
    QVERIFY(form.protocolLog()->toPlainText().contains(QStringLiteral(">> AUTH LOGIN")));
    // The login step is logged, but the password never is.
    QVERIFY(!form.protocolLog()->toPlainText().contains(QStringLiteral("s3cret")));
    QVERIFY(server.waitForMessages(3));
    QCOMPARE(server.messages().first().value("subject").toString(), QStringLiteral("12월 이벤트 안내"));
    // With the format left as it was, the mail goes out as HTML.
    QCOMPARE(server.messages().first().value("content_type").toString(), QStringLiteral("text/html"));

    // Escape closes the window and stores the host, user, sender name and address under keys 0 to
    // 3, with no password in the file.
    Keyboard::press(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    IniFile settings(m_home->filePath("Hanvara.ini"));
    QCOMPARE(settings.readString("SMTP", "0"), server.host());
    QCOMPARE(settings.readString("SMTP", "1"), QStringLiteral("salon"));
    QCOMPARE(settings.readString("SMTP", "2"), QStringLiteral("한바라 미용실"));
    QCOMPARE(settings.readString("SMTP", "3"), QStringLiteral("salon@example.com"));
    QFile file(settings.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("s3cret"));

    // The next opening takes them over; the password is asked again.
    TFrmEmail again(sampleList(), m_home->path());
    // A new window reads back the stored values; the password field stays empty.
    QCOMPARE(again.findChild<QLineEdit*>("edtHost")->text(), server.host());
    QCOMPARE(again.findChild<QLineEdit*>("edtSenderName")->text(), QStringLiteral("한바라 미용실"));
    QVERIFY(again.findChild<QLineEdit*>("edtPassword")->text().isEmpty());
}

// An empty "cleared" clears no field; tickNone unticks every recipient instead.
void TestFrmEmail::missingInputIsRefused_data()
{
    QTest::addColumn<QString>("cleared");
    QTest::addColumn<bool>("tickNone");
    QTest::addColumn<QString>("message");
    QTest::newRow("nobody ticked") << QString() << true << QStringLiteral("발송할 인원이 없습니다.");
    QTest::newRow("no server") << "edtHost" << false << QStringLiteral("SMTP 계정을 입력하세요.");
    QTest::newRow("no password") << "edtPassword" << false << QStringLiteral("SMTP 계정을 입력하세요.");
    QTest::newRow("no sender name") << "edtSenderName" << false
                                    << QStringLiteral("보내는 사람 메일 정보를 입력하세요.");
    QTest::newRow("no sender address")
        << "edtSenderAddress" << false << QStringLiteral("보내는 사람 메일 정보를 입력하세요.");
}

void TestFrmEmail::missingInputIsRefused()
{
    QFETCH(QString, cleared);
    QFETCH(bool, tickNone);
    QFETCH(QString, message);
    // The server is never started; every case is refused before any connection is made.
    SmtpTestServer server;
    TFrmEmail form(sampleList(), m_home->path());
    fillAccount(form, server);
    if (!cleared.isEmpty())
        form.findChild<QLineEdit*>(cleared)->clear();
    if (tickNone)
        form.btnSelectNoneClick();
    form.btnSendClick();
    // Exactly one message, and sending never starts.
    QCOMPARE(m_dialogs->texts(), QStringList{message});
    QVERIFY(!form.sender().isRunning());
    QVERIFY(form.sendButton()->isEnabled());
}

void TestFrmEmail::refusedAddressIsListedAsFailedAndTheOthersSent()
{
    SmtpTestServer::Options options;
    // The server refuses any recipient containing "c3@".
    options.refuse = QStringLiteral("c3@");
    SmtpTestServer server(options);
    QVERIFY2(server.start(), qPrintable(server.error()));
    TFrmEmail form(numberedList(5), m_home->path());
    form.show();
    fillAccount(form, server);
    form.findChild<QComboBox*>("cmbFormat")->setCurrentIndex(1); // "Text"
    // Untick the last customer with Space in the list, as a keyboard does.
    form.recipientGrid()->setFocus();
    // Row 4 is the fifth customer; column 1 holds the tick box.
    form.recipientGrid()->setCurrentCell(4, 1);
    Keyboard::press(&form, Qt::Key_Space);
    form.btnSendClick();
    // Right after sending starts, the queue holds 4 lines: 5 customers minus the unticked one.
    QCOMPARE(form.queueView()->toPlainText().split('\n').size(), 4);
    QVERIFY(waitUntilIdle(form));

    QCOMPARE(form.connectionGrid()->rowCount(), 4);
    // The failed entry carries the server's reply after the address.
    QCOMPARE(texts(form.failedList()),
             QStringList{QStringLiteral("c3@example.com[550-5.1.1 Mailbox unavailable]")});
    QCOMPARE(texts(form.sentList()),
             QStringList({QStringLiteral("c1@example.com"), QStringLiteral("c2@example.com"),
                          QStringLiteral("c4@example.com")}));
    QVERIFY(form.queueView()->toPlainText().isEmpty());
    QVERIFY(server.waitForMessages(3));
    // Only the three accepted recipients reach the server.
    QCOMPARE(server.recipients().size(), 3);
    QCOMPARE(server.messages().first().value("content_type").toString(), QStringLiteral("text/plain"));
    // The end says what failed, never that all went.
    QTRY_COMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->shown().last().kind, QStringLiteral("error"));
    // The totals count the 4 queued mails: 3 sent and 1 failed.
    QCOMPARE(m_dialogs->lastText(),
             QStringLiteral("메일을 모두 보내지 못했습니다. 실패한 주소는 \"실패 명단\"에 있습니다.\n"
                            "전체 4건 중 3건 발송, 1건 실패."));
}

void TestFrmEmail::stopEndsTheMailingPromptly()
{
    SmtpTestServer::Options options;
    // The server holds every DATA answer, so no mail can finish before the stop.
    options.dataDelaySeconds = 120; // longer than any wait below, on a loaded machine too
    SmtpTestServer server(options);
    QVERIFY2(server.start(), qPrintable(server.error()));
    TFrmEmail form(numberedList(30), m_home->path());
    form.show();
    fillAccount(form, server);
    form.btnSendClick();
    // Most connections are waiting for the server's answer to their message
    // (on a loaded machine the last ones may still be connecting).
    QTRY_VERIFY_WITH_TIMEOUT(
        form.findChild<QPlainTextEdit*>("memLog")->toPlainText().count(QStringLiteral(">> DATA")) >= 10,
        60000);
    // Three and four mails gave one row each, but 30 mails give 20 rows.
    QCOMPARE(form.connectionGrid()->rowCount(), 20);

    QElapsedTimer stopping;
    stopping.start();
    form.stopButton()->click();
    QVERIFY(waitUntilIdle(form, 5000));
    // The stop must end the run in under a second, well short of the server's delay.
    QVERIFY2(stopping.elapsed() < 1000, qPrintable(QString::number(stopping.elapsed())));
    // All 30 mails are counted as unsent, since none got an answer.
    QCOMPARE(m_dialogs->lastText(),
             QStringLiteral("메일 발송을 중지하였습니다.\n전체 30건 중 0건 발송, 0건 실패, 30건 미발송."));
    QCOMPARE(form.sentList()->count(), 0);
    QCOMPARE(form.failedList()->count(), 0);
}

void TestFrmEmail::listTabsAreReachedByKeys()
{
    TFrmEmail form(sampleList(), m_home->path());
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* tabs = form.findChild<QTabWidget*>();
    QCOMPARE(Keyboard::focusOf(&form)->objectName(), QStringLiteral("edtHost"));
    // Alt+3 opens the third tab and puts focus on the failed list.
    Keyboard::press(&form, Qt::Key_3, Qt::AltModifier);
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(Keyboard::focusOf(&form), form.failedList());
    form.findChild<QLineEdit*>("edtSubject")->setFocus();
    // Ctrl+Tab from a field on the form moves to the first tab and its recipient grid.
    Keyboard::press(&form, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(Keyboard::focusOf(&form), form.recipientGrid());
    // Ctrl+Tab still switches tabs from inside the grid instead of moving between cells.
    Keyboard::press(&form, Qt::Key_Tab, Qt::ControlModifier); // in the grid as well
    QCOMPARE(Keyboard::focusOf(&form), form.sentList());
    Keyboard::press(&form, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    Keyboard::press(&form, Qt::Key_2, Qt::AltModifier);
    QCOMPARE(Keyboard::focusOf(&form), form.sentList());
}

// Runs the e-mail command through the command table with a scratch data module and the sample
// list.
void TestFrmEmail::commandOpensTheWindowWithTheMailingList()
{
    ScratchDatabase data;
    TDm dm(data.db());
    QVERIFY(dm.open());
    CommandTable& table = CommandTable::instance();
    RegisterEmailCommands(table);
    const MailingList list = sampleList();
    CommandContext context(dm);
    context.programFolder = m_home->path();
    context.mailingList = &list;

    QStringList rows;
    QString count;
    // Reads the recipient grid and count label from the opened window, then closes it.
    onNextDialog<TFrmEmail>([&rows, &count](TFrmEmail* form) {
        QCOMPARE(form->windowTitle(), QStringLiteral("이메일 발송"));
        const QTableWidget* grid = form->recipientGrid();
        for (int row = 0; row < grid->rowCount(); ++row)
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(grid->item(row, 0)->text(),
                             grid->item(row, 1)->checkState() == Qt::Checked ? "v" : "-",
                             grid->item(row, 2)->text(), grid->item(row, 3)->text());
        count = form->findChild<QLabel*>("lblCount")->text();
        form->reject();
    });
    QVERIFY(table.run(CommandIds::emailToCustomers, context));
    // Only the three valid addresses are listed, keeping their row numbers 1, 3 and 4. The entry
    // without a name shows "없음".
    QCOMPARE(rows,
             QStringList({QStringLiteral("1 v 김민지 minji@example.com"),
                          QStringLiteral("3 v 없음 noname@example.com"),
                          QStringLiteral("4 v 박하은 haeun@example.co.kr")}));
    QCOMPARE(count, QStringLiteral("전체 발송할 인원 : 3"));

    // Without a list the command opens nothing.
    const MailingList empty;
    context.mailingList = &empty;
    // With an empty list the command still reports success but opens no window.
    QVERIFY(table.run(CommandIds::emailToCustomers, context));
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestFrmEmail)
#include "TestFrmEmail.moc"
