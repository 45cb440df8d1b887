/*
 * Runs SmtpSender against a local test SMTP server and checks each outcome of a bulk send. These
 * are: messages arriving whole, at most twenty connections reused across addresses, a permanently
 * refused address, and login with and without STARTTLS. Also checked are a wrong password, an
 * unreachable server, a prompt stop, and input refused before anything is sent. Recorded collects
 * every signal of one run, and waitFinished turns the event loop because the sender works
 * asynchronously. The helpers build numbered addresses, an HTML message and an account aimed at
 * the server.
 */
#include "messaging/EmailMessage.h"
#include "messaging/SmtpSender.h"
#include "support/SmtpTestServer.h"
#include "support/TempHome.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QSet>
#include <QTcpServer>
#include <QtTest>

namespace {

// Everything a run reported, in the order it arrived.
struct Recorded
{
    // Its size is the number of distinct connections a run used.
    QSet<int> connectionsUsed;
    QStringList started;
    QStringList sent;
    // Only EMailProcessed reports with an error code above zero land here, as address and code.
    QStringList failed; // "address err"
    QStringList retries;
    QStringList log;
    QStringList stopped;
    int connectedEvents = 0;
    int validEvents = 0;
    int quitEvents = 0;
    // Empty until Finished arrives, then holds its aborted flag.
    std::optional<bool> finished;

    void listen(SmtpSender& sender)
    {
        QObject::connect(&sender, &SmtpSender::ConnectionStarted, &sender, [this](int i, const QString& to) {
            connectionsUsed << i;
            started << to;
        });
        QObject::connect(&sender, &SmtpSender::EmailConnected, &sender, [this](int) { ++connectedEvents; });
        QObject::connect(&sender, &SmtpSender::EMailValid, &sender, [this](int) { ++validEvents; });
        QObject::connect(&sender, &SmtpSender::EmailQuit, &sender, [this](int) { ++quitEvents; });
        QObject::connect(&sender, &SmtpSender::EmailSent, &sender,
                         [this](int, const QString& to) { sent << to; });
        QObject::connect(&sender, &SmtpSender::EMailProcessed, &sender,
                         [this](int, int, int, int err, const QString& to, const QString&) {
                             if (err > 0)
                                 failed << QStringLiteral("%1 %2").arg(to).arg(err);
                         });
        QObject::connect(&sender, &SmtpSender::SendRetry, &sender,
                         [this](int, const QString& kind) { retries << kind; });
        QObject::connect(&sender, &SmtpSender::DisplayMsg, &sender,
                         [this](int, const QString& line) { log << line; });
        QObject::connect(&sender, &SmtpSender::SendStopped, &sender,
                         [this](const QString& reason) { stopped << reason; });
        QObject::connect(&sender, &SmtpSender::Finished, &sender,
                         [this](bool aborted) { finished = aborted; });
    }

    bool waitFinished(int timeoutMs = 30000)
    {
        QElapsedTimer waited;
        waited.start();
        // Turns events in 20 ms slices until Finished or the timeout, and returns false on
        // timeout.
        while (!finished && waited.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return finished.has_value();
    }
};

QStringList addresses(int count, const QString& refused = {})
{
    QStringList list;
    // Three zero-padded digits, such as customer001, so sorting keeps the queue order.
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("customer%1@example.com").arg(i, 3, 10, QLatin1Char('0'));
    // The refused address goes in the middle: index 3 among six.
    if (!refused.isEmpty())
        list.insert(list.size() / 2, refused);
    return list;
}

EmailContent content(const QStringList& attachments = {})
{
    EmailContent c;
    c.senderName = QStringLiteral("한바라 미용실");
    c.senderAddress = QStringLiteral("salon@example.com");
    // A long Korean subject and sender name that must reach the server unchanged.
    c.subject = QStringLiteral("12월 고객 감사 이벤트 안내 - 커트와 펌 20% 할인, 예약은 전화로 부탁드립니다");
    c.html = true;
    c.body = QStringLiteral("<p>안녕하세요, 한바라 미용실입니다.</p>");
    c.attachmentPaths = attachments;
    return c;
}

SmtpAccount accountFor(const SmtpTestServer& server)
{
    SmtpAccount account;
    account.host = server.host();
    account.user = QStringLiteral("salon");
    account.password = QStringLiteral("s3cret-Pw!");
    // The server's certificate serves as CA file for the STARTTLS rows; connecting is bounded by 5
    // seconds and idling by 20.
    account.caFile = server.certificateFile();
    account.connectTimeoutSeconds = 5;
    account.idleTimeoutSeconds = 20;
    return account;
}

EmailMessage composed(const QStringList& attachments = {})
{
    const Result<EmailMessage> message = EmailMessage::compose(content(attachments));
    // A compose failure aborts the whole run, since every test needs a message.
    if (!message)
        qFatal("compose failed");
    return *message;
}

} // namespace

class TestSmtpSender : public QObject
{
    Q_OBJECT

private slots:
    void fiveAddressesUseFiveConnectionsAndArriveWhole();
    void manyAddressesShareTwentyConnections();
    void refusedAddressFailsAndTheOthersArrive();
    void loginKeepsTheSecretsOutOfTheLog_data();
    void loginKeepsTheSecretsOutOfTheLog();
    void wrongPasswordStopsTheRun();
    void unreachableServerFailsEachAddressAfterRetries();
    void stopEndsPromptly();
    void badAddressesAreRefusedBeforeSending();
    void unreadableAttachmentIsRefused();
};

void TestSmtpSender::fiveAddressesUseFiveConnectionsAndArriveWhole()
{
    SmtpTestServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    TempHome files;
    // 30000 bytes in a repeating non-text pattern, so the SHA-256 at the server proves the
    // attachment arrived unaltered.
    QByteArray picture(30000, '\0');
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 7 % 251);
    QVERIFY(files.writeFile(QStringLiteral("이벤트 안내.png"), picture));

    SmtpSender sender;
    Recorded events;
    events.listen(sender);
    const QStringList to = addresses(5);
    QVERIFY(
        sender.start(accountFor(server), composed({files.filePath(QStringLiteral("이벤트 안내.png"))}), to));
    QVERIFY(sender.isRunning());
    QVERIFY(events.waitFinished());
    QCOMPARE(*events.finished, false);
    QVERIFY(!sender.isRunning());

    // Connections 0 to 4 start in address order, but sends finish in any order, hence the sort.
    QCOMPARE(events.connectionsUsed, QSet<int>({0, 1, 2, 3, 4}));
    QCOMPARE(events.started, to);
    QStringList sent = events.sent;
    sent.sort();
    QCOMPARE(sent, to);
    QCOMPARE(events.connectedEvents, 5);
    QCOMPARE(events.validEvents, 5);
    QCOMPARE(events.quitEvents, 5);
    QVERIFY(events.failed.isEmpty());

    QVERIFY(server.waitForMessages(5));
    QCOMPARE(server.recipients(), to);
    // At most five sessions were open at once, and exactly five were opened.
    QCOMPARE(server.maxSessions(), 5);
    QCOMPARE(server.sessionsOpened(), 5);
    const QJsonObject first = server.messages().first();
    QCOMPARE(first.value("from").toString(), QStringLiteral("salon@example.com"));
    QCOMPARE(first.value("header_from").toString(), QStringLiteral("한바라 미용실 <salon@example.com>"));
    QCOMPARE(first.value("subject").toString(), content().subject);
    QCOMPARE(first.value("content_type").toString(), QStringLiteral("text/html"));
    QCOMPARE(first.value("body").toString().trimmed(), content().body);
    QCOMPARE(first.value("auth").toString(), QStringLiteral("LOGIN"));
    const QJsonArray attached = first.value("attachments").toArray();
    QCOMPARE(attached.size(), 1);
    QCOMPARE(attached.at(0)["name"].toString(), QStringLiteral("이벤트 안내.png"));
    QCOMPARE(attached.at(0)["sha256"].toString(),
             QString::fromLatin1(QCryptographicHash::hash(picture, QCryptographicHash::Sha256).toHex()));
    // Each message's To header names just its own envelope recipient.
    for (const QJsonObject& message : server.messages())
        QCOMPARE(message.value("header_to").toString(), message["to"][0].toString());
}

void TestSmtpSender::manyAddressesShareTwentyConnections()
{
    SmtpTestServer::Options options;
    options.dataDelaySeconds = 0.1; // keeps the sessions busy long enough to overlap
    SmtpTestServer server(options);
    QVERIFY2(server.start(), qPrintable(server.error()));

    SmtpSender sender;
    Recorded events;
    events.listen(sender);
    const QStringList to = addresses(45);
    QVERIFY(sender.start(accountFor(server), composed(), to));
    QVERIFY(events.waitFinished());
    QCOMPARE(*events.finished, false);

    QCOMPARE(events.started, to); // handed out in the queue's order
    // 45 addresses spread over exactly 20 connections and reach the server in queue order.
    QCOMPARE(events.connectionsUsed.size(), 20);
    QCOMPARE(events.sent.size(), 45);
    QVERIFY(server.waitForMessages(45));
    QCOMPARE(server.recipients(), to);
    QCOMPARE(server.maxSessions(), 20);
    QVERIFY(server.sessionsOpened() <= 20); // connections carry on with the next address
}

void TestSmtpSender::refusedAddressFailsAndTheOthersArrive()
{
    SmtpTestServer::Options options;
    options.refuse = QStringLiteral("nobody");
    SmtpTestServer server(options);
    QVERIFY2(server.start(), qPrintable(server.error()));

    SmtpSender sender;
    Recorded events;
    events.listen(sender);
    QString refusedText;
    // The refusal's reply text arrives with code 550.
    connect(&sender, &SmtpSender::EMailProcessed, this,
            [&refusedText](int, int, int, int err, const QString&, const QString& text) {
                if (err == 550)
                    refusedText = text;
            });
    const QStringList to = addresses(6, QStringLiteral("nobody@example.com"));
    QVERIFY(sender.start(accountFor(server), composed(), to, 3));
    QVERIFY(events.waitFinished());
    QCOMPARE(*events.finished, false);

    QCOMPARE(events.failed, QStringList{QStringLiteral("nobody@example.com 550")});
    QCOMPARE(refusedText, QStringLiteral("5.1.1 Mailbox unavailable"));
    QVERIFY(events.retries.isEmpty()); // a permanent refusal is not tried again
    // The six numbered addresses arrive in order, without the refused one.
    QCOMPARE(events.sent.size(), 6);
    QVERIFY(server.waitForMessages(6));
    QCOMPARE(server.recipients(), addresses(6));
}

void TestSmtpSender::loginKeepsTheSecretsOutOfTheLog_data()
{
    QTest::addColumn<bool>("startTls");
    QTest::addColumn<bool>("plainOnly");
    QTest::addColumn<QString>("mechanism");
    // The last row offers only PLAIN, so the sender must choose it.
    QTest::newRow("AUTH LOGIN") << false << false << "LOGIN";
    QTest::newRow("AUTH LOGIN after STARTTLS") << true << false << "LOGIN";
    QTest::newRow("only AUTH PLAIN offered, after STARTTLS") << true << true << "PLAIN";
}

void TestSmtpSender::loginKeepsTheSecretsOutOfTheLog()
{
    QFETCH(bool, startTls);
    QFETCH(bool, plainOnly);
    QFETCH(QString, mechanism);
    SmtpTestServer::Options options;
    options.startTls = startTls;
    options.plainOnly = plainOnly;
    SmtpTestServer server(options);
    QVERIFY2(server.start(), qPrintable(server.error()));

    SmtpSender sender;
    Recorded events;
    events.listen(sender);
    QVERIFY(sender.start(accountFor(server), composed(), addresses(2)));
    QVERIFY(events.waitFinished());
    QVERIFY2(events.failed.isEmpty(), qPrintable(events.failed.join('\n') + events.log.join('\n')));
    QVERIFY(server.waitForMessages(2));
    for (const QJsonObject& message : server.messages()) {
        QCOMPARE(message.value("tls").toBool(), startTls);
        QCOMPARE(message.value("auth").toString(), mechanism);
    }

    // Sent lines start with ">> " and replies with "<< ", as the AUTH, STARTTLS, 235 and MAIL FROM
    // checks rely on.
    const QString log = events.log.join(QLatin1Char('\n'));
    QVERIFY(log.contains(QStringLiteral(">> AUTH ") + mechanism));
    QCOMPARE(log.contains(QStringLiteral(">> STARTTLS")), startTls);
    QVERIFY(log.contains(QStringLiteral("<< 235")));
    QVERIFY(log.contains(QStringLiteral(">> MAIL FROM:<salon@example.com>")));
    const QByteArray user = "salon";
    const QByteArray password = "s3cret-Pw!";
    // Neither the password nor any base64 form sent for AUTH LOGIN (user or password) or AUTH
    // PLAIN (NUL, user, NUL, password) may appear in the log.
    for (const QByteArray& secret : {password, password.toBase64(), user.toBase64(),
                                     QByteArray('\0' + user + '\0' + password).toBase64()})
        QVERIFY2(!log.contains(QString::fromLatin1(secret)), secret.constData());
}

void TestSmtpSender::wrongPasswordStopsTheRun()
{
    SmtpTestServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    SmtpAccount account = accountFor(server);
    account.password = QStringLiteral("wrong");

    SmtpSender sender;
    Recorded events;
    events.listen(sender);
    // A refused login ends the run as aborted with one stop reason, so at most two of thirty
    // addresses fail.
    QVERIFY(sender.start(account, composed(), addresses(30), 2));
    QVERIFY(events.waitFinished());
    QCOMPARE(*events.finished, true);
    QCOMPARE(events.stopped.size(), 1);
    QVERIFY(events.stopped.first().startsWith(QStringLiteral("SMTP 계정의 로그인이 거부되었습니다.")));
    QVERIFY(events.failed.size() <= 2); // not one refused login per address
    QVERIFY(events.sent.isEmpty());
}

void TestSmtpSender::unreachableServerFailsEachAddressAfterRetries()
{
    // Listening and then closing leaves a local port where nothing answers.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close(); // nothing listens there any more

    SmtpAccount account;
    account.host = QStringLiteral("127.0.0.1:%1").arg(port);
    account.user = QStringLiteral("salon");
    account.password = QStringLiteral("pw");
    SmtpSender sender;
    Recorded events;
    events.listen(sender);
    QVERIFY(sender.start(account, composed(), addresses(2)));
    QVERIFY(events.waitFinished());
    QCOMPARE(*events.finished, false);
    // Each address fails on a connection of its own, in either order.
    events.failed.sort();
    QCOMPARE(events.failed,
             QStringList({QStringLiteral("customer001@example.com 10007"),
                          QStringLiteral("customer002@example.com 10007")}));
    // Four "Normal" retries in all come before the two failures with code 10007.
    QCOMPARE(events.retries, QStringList(4, QStringLiteral("Normal")));
    QCOMPARE(SmtpSender::errorText(10007), QStringLiteral("SMTP 서버에 연결할 수 없습니다."));
}

void TestSmtpSender::stopEndsPromptly()
{
    SmtpTestServer::Options options;
    // Data is held for 30 seconds, so every connection is mid-message when the stop comes.
    options.dataDelaySeconds = 30;
    SmtpTestServer server(options);
    QVERIFY2(server.start(), qPrintable(server.error()));

    SmtpSender sender;
    Recorded events;
    events.listen(sender);
    QVERIFY(sender.start(accountFor(server), composed(), addresses(25)));
    QElapsedTimer waited;
    waited.start();
    // Waits up to 20 seconds for twenty connections to pass EMailValid, out of 25 addresses.
    while (events.validEvents < 20 && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCOMPARE(events.validEvents, 20); // every connection is in the middle of a message
    QTest::qWait(300);

    QElapsedTimer stopping;
    stopping.start();
    sender.stopAll();
    // Finished must come within a second, far below the 30-second delay, and flagged aborted.
    QVERIFY(events.waitFinished(5000));
    QVERIFY2(stopping.elapsed() < 1000, qPrintable(QString::number(stopping.elapsed())));
    QCOMPARE(*events.finished, true);
    QVERIFY(events.sent.isEmpty());
    QVERIFY(events.failed.isEmpty()); // a stop is not a failure of the addresses
    QVERIFY(!sender.isRunning());
}

void TestSmtpSender::badAddressesAreRefusedBeforeSending()
{
    SmtpSender sender;
    SmtpAccount account;
    account.host = QStringLiteral("127.0.0.1:1");
    // An address carrying CR LF and a second RCPT TO; start refuses the list, names that address,
    // and never runs.
    const QString injected = QStringLiteral("a@example.com>\r\nRCPT TO:<b@example.com");
    const Status refused = sender.start(account, composed(), {QStringLiteral("c@example.com"), injected});
    QVERIFY(!refused);
    QCOMPARE(refused.error(), QStringLiteral("메일 주소가 올바르지 않습니다: ") + injected);
    QVERIFY(!sender.isRunning());
}

void TestSmtpSender::unreadableAttachmentIsRefused()
{
    const Result<EmailMessage> message
        = EmailMessage::compose(content({QStringLiteral("/nonexistent/a.pdf")}));
    QVERIFY(!message);
    // The message and the path are joined by CR LF.
    QCOMPARE(message.error(), QStringLiteral("첨부 파일을 읽을 수 없습니다.\r\n/nonexistent/a.pdf"));
}

QTEST_MAIN(TestSmtpSender)
#include "TestSmtpSender.moc"
