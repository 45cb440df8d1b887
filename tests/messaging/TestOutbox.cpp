/*
 * Tests Outbox and OutboxRun on a fresh ScratchDatabase per test, with the clock pinned through
 * Clock::setNowForTesting. A message is enqueued under a ReasonKey that can be queued only once.
 * It is claimed by a named sender before any channel call, then recorded as sent, as waiting with
 * a later NextTry, or as failed. Fake OutboxChannels count or hang calls, and forked children open
 * their own connection through openAnother to race each other or be killed mid-send.
 * ServiceChannels drive the fixture SMS library and an SMTP test server.
 */
#include "StandinFixture.h"
#include "common/Clock.h"
#include "messaging/OutboxRun.h"
#include "settings/Settings.h"
#include "support/ScratchDatabase.h"
#include "support/SmtpTestServer.h"

#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every test pins the clock here; enqueue times, retry waits and stale claims are all measured
// from it.
const QDateTime start(QDate(2026, 12, 16), QTime(9, 0));

OutboxMessage message(int n, const QString& channel = QStringLiteral("SMS"))
{
    OutboxMessage m;
    // Gono is n padded to eight digits, e.g. n=1 gives 00000001, and the ReasonKey is built from
    // it and the channel, so the same n on the same channel always gives the same reason.
    m.Gono = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
    m.Name = QStringLiteral("고객%1").arg(n);
    m.Kind = QStringLiteral("생일");
    m.ReasonKey = QStringLiteral("생일:%1:2026:%2").arg(m.Gono, channel);
    m.Channel = channel;
    // SMS gets a phone number ending in n padded to four digits (n=4 gives 010-5555-0004); any
    // other channel gets an e-mail address instead.
    m.Address = channel == QLatin1String("SMS")
        ? QStringLiteral("010-5555-%1").arg(n, 4, 10, QLatin1Char('0'))
        : QStringLiteral("guest%1@example.kr").arg(n);
    m.Body = QStringLiteral("생일 축하드립니다 %1").arg(n);
    return m;
}

// A far end that counts, and fails the first `failures` calls.
class CountingChannels : public OutboxChannels
{
public:
    int calls = 0;
    int failures = 0;
    Status sendSms(const OutboxMessage&) override { return next(); }
    Status sendEmail(const OutboxMessage&) override { return next(); }

private:
    // calls counts every call, failed or not, and a call fails while the count is at most
    // failures, so tests can check how many sends reached the far end.
    Status next()
    {
        ++calls;
        return calls <= failures ? Status::failure(QStringLiteral("잔액이 부족합니다.")) : Status::success();
    }
};

// A far end that never answers: the sender hangs in it until it is killed.
class HangingChannels : public OutboxChannels
{
public:
    Status sendSms(const OutboxMessage&) override { return hang(); }
    Status sendEmail(const OutboxMessage&) override { return hang(); }

private:
    static Status hang()
    {
        // pause returns only after a handled signal, so the process stays inside the send for
        // good, with the message already claimed; SIGKILL ends it with no chance to update the
        // row.
        for (;;)
            ::pause();
    }
};

} // namespace

// The outbox: one message per reason, claimed before it is sent, retried
// with a growing wait, never sent twice by two senders or after a sender
// died mid-send; the stand-in SMS library and the test SMTP server as far ends.
class TestOutbox : public QObject
{
    Q_OBJECT

private:
    // Recreated in init, so each test starts on an empty database.
    std::unique_ptr<ScratchDatabase> m_data;

    // find is dereferenced without a check, so num must name an existing row.
    QString stateOf(qint64 num) { return Outbox(m_data->db()).find(num)->State; }

    qint64 queued(const OutboxMessage& m)
    {
        // QVERIFY returns from the function it sits in, so the lambda lets queued still return a
        // value; the new row's Num is then read as the table's largest.
        [&] { QVERIFY(*Outbox(m_data->db()).enqueue(m, start)); }();
        return m_data->scalar(R"(SELECT MAX("Num") FROM "Outbox")").toLongLong();
    }

    // Runs `work` in `count` child processes at once, each on a connection of its own.
    void inChildren(int count, const std::function<void(QSqlDatabase)>& work, QList<pid_t>* children)
    {
        for (int i = 0; i < count; ++i) {
            // Each child opens a DataStore of its own named after its index instead of using the
            // parent's connection; exit code 3 marks a failed open.
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                DataStore own(QStringLiteral("child%1").arg(i));
                if (!m_data->openAnother(own))
                    _exit(3);
                work(own.database());
                // _exit skips the exit handlers and static destructors the child inherited from
                // the test process.
                _exit(0);
            }
            *children << child;
        }
    }

private slots:
    void init()
    {
        Clock::setNowForTesting(start);
        // The old database is released before the new one is built, so the two never exist
        // together.
        m_data.reset();
        m_data = std::make_unique<ScratchDatabase>();
        QVERIFY(m_data->isOpen());
    }

    // Unpins the clock so it does not carry into later code.
    void cleanup() { Clock::setNowForTesting(std::nullopt); }

    void oneMessagePerReason()
    {
        Outbox outbox(m_data->db());
        QCOMPARE(*outbox.enqueue(message(1), start), true);
        OutboxMessage again = message(1);
        again.Body = QStringLiteral("다른 내용");
        // The same reason with another body and a later time is refused, and the first body stays
        // queued.
        QCOMPARE(*outbox.enqueue(again, start.addDays(1)), false);
        const QList<OutboxMessage> pending = *outbox.pending();
        QCOMPARE(pending.size(), 1);
        QCOMPARE(pending.first().Body, message(1).Body);
        QCOMPARE(pending.first().State, OutboxState::waiting);
        // Cancelled, the reason still counts as queued.
        QVERIFY(outbox.cancel(pending.first().Num).ok());
        QCOMPARE(*outbox.enqueue(message(1), start.addDays(2)), false);
    }

    void staffChangeOnlyWaitingMessages()
    {
        Outbox outbox(m_data->db());
        const qint64 num = queued(message(1));
        QVERIFY(outbox.editBody(num, QStringLiteral("고친 내용")).ok());
        QCOMPARE(outbox.find(num)->Body, QStringLiteral("고친 내용"));
        QCOMPARE(outbox.editBody(num, QStringLiteral(" ")).error(),
                 QStringLiteral("메세지 내용을 입력하세요"));
        // Once claimed, the message is out of staff hands: cancel and editBody both fail, and the
        // earlier edit is left as it was.
        QVERIFY(*outbox.claim(num, QStringLiteral("a"), start));
        QVERIFY(!outbox.cancel(num).ok());
        QVERIFY(!outbox.editBody(num, QStringLiteral("늦은 수정")).ok());
        QCOMPARE(outbox.find(num)->Body, QStringLiteral("고친 내용"));
    }

    // A failure is tried again after 5, 10 and 20 minutes, then given up.
    void failuresRetriedWithAGrowingWait()
    {
        const qint64 num = queued(message(1));
        CountingChannels far;
        // Ten failures is more than any number of tries here, so every call in this test fails.
        far.failures = 10;
        const QList<int> waits{5, 10, 20};
        QDateTime now = start;
        for (int wait : waits) {
            // Traced: the 09:00 failure sets NextTry to 09:05, and nothing is due at 09:04:59; the
            // failure at 09:05 sets 09:15, and the one at 09:15 sets 09:35.
            QCOMPARE(OutboxRun::sendDue(m_data->db(), far, "a")->failed, 1);
            const OutboxMessage m = *Outbox(m_data->db()).find(num);
            QCOMPARE(m.State, OutboxState::waiting);
            QCOMPARE(m.LastError, QStringLiteral("잔액이 부족합니다."));
            QCOMPARE(m.NextTry, Outbox::timeText(now.addSecs(60 * wait)));
            Clock::setNowForTesting(now.addSecs(60 * wait - 1)); // not yet
            QCOMPARE(OutboxRun::sendDue(m_data->db(), far, "a")->failed, 0);
            now = now.addSecs(60 * wait);
            Clock::setNowForTesting(now);
        }
        // The fourth failing call marks the message failed instead of scheduling another try;
        // far.calls equal to maxTries shows maxTries is 4.
        QCOMPARE(OutboxRun::sendDue(m_data->db(), far, "a")->failed, 1);
        QCOMPARE(stateOf(num), OutboxState::failed);
        QCOMPARE(far.calls, Outbox::maxTries);
        Clock::setNowForTesting(now.addDays(1));
        // A failed message is never picked again, even a day later: the call count does not move.
        QCOMPARE(OutboxRun::sendDue(m_data->db(), far, "a")->failed, 0);
        QCOMPARE(far.calls, Outbox::maxTries);
    }

    void aClaimIsTakenOnce()
    {
        const qint64 num = queued(message(1));
        Outbox outbox(m_data->db());
        QCOMPARE(*outbox.claim(num, QStringLiteral("one"), start), true);
        // A second claimant gets false, and ClaimedBy keeps the first name.
        QCOMPARE(*outbox.claim(num, QStringLiteral("two"), start), false);
        QCOMPARE(outbox.find(num)->ClaimedBy, QStringLiteral("one"));
    }

    // Two processes send the same outbox at once through the stand-in
    // library: every message goes out once.
    void twoSendersSendEachMessageOnce()
    {
        StandinFixture standin({QStringLiteral("libsurem.so")});
        {
            // Account and sender numbers go into the fixture folder that each child later passes
            // to ServiceChannels; the block closes Settings before anything reads it.
            Settings settings(standin.folder());
            settings.writeText(SettingsKeys::QuickSmsUserId, QStringLiteral("salon"));
            settings.writeText(SettingsKeys::QuickSmsSender, QStringLiteral("미용실"));
            settings.writeText(SettingsKeys::QuickSmsPhone1, QStringLiteral("02"));
            settings.writeText(SettingsKeys::QuickSmsPhone2, QStringLiteral("123"));
            settings.writeText(SettingsKeys::QuickSmsPhone3, QStringLiteral("4567"));
        }
        standin.setScript({"UserCashCheck\t1\t100000\t20", "SMSUnitSend\t1"});
        // Thirty messages give the two children enough work to overlap.
        constexpr int messages = 30;
        for (int i = 1; i <= messages; ++i)
            queued(message(i));
        QList<pid_t> children;
        inChildren(
            2,
            [&standin](QSqlDatabase db) {
                ServiceChannels channels(standin.folder());
                const Result<OutboxRun::Sent> sent
                    = OutboxRun::sendDue(db, channels, OutboxRun::claimant("t"));
                // Exit 0 only for a completed run with no failed message; 5 sets a failed run
                // apart from a failed connection, which exits with 3.
                _exit(sent && sent->failed == 0 ? 0 : 5);
            },
            &children);
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            QVERIFY(WIFEXITED(status));
            QCOMPARE(WEXITSTATUS(status), 0);
        }
        QStringList recipients;
        for (const QStringList& call : standin.calls(QStringLiteral("SMSUnitSend")))
            recipients << call.value(9) + call.value(10) + call.value(11);
        QCOMPARE(recipients.size(), messages);
        recipients.removeDuplicates();
        QCOMPARE(recipients.size(), messages);
        QCOMPARE(m_data->scalar(R"(SELECT COUNT(*) FROM "Outbox" WHERE "State" = '발송')").toInt(), messages);
        // At least one claimant, since one child may claim every message before the other starts.
        QCOMPARE(m_data->scalar(R"(SELECT COUNT(DISTINCT "ClaimedBy") FROM "Outbox")").toInt() >= 1, true);
    }

    // A sender killed while the far end has the message leaves it claimed:
    // it is never sent again, and after a while it is marked for staff.
    void aKillDuringASendNeverSendsTwice()
    {
        const qint64 killed = queued(message(1));
        const qint64 next = queued(message(2));
        QList<pid_t> children;
        inChildren(
            1,
            [](QSqlDatabase db) {
                HangingChannels far;
                // HangingChannels stops the child inside its first send, after that message was
                // claimed.
                OutboxRun::sendDue(db, far, QStringLiteral("killed"));
            },
            &children);
        // Polls for up to ten seconds until the child has claimed the first message and entered
        // the send.
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(killed), OutboxState::sending, 10000);
        ::kill(children.first(), SIGKILL);
        int status = 0;
        ::waitpid(children.first(), &status, 0);
        QVERIFY(WIFSIGNALED(status));

        CountingChannels far;
        // Before staleClaimMinutes have passed, sendDue leaves the claimed message alone and only
        // sends the other one, making the single channel call.
        const OutboxRun::Sent early = *OutboxRun::sendDue(m_data->db(), far, "b");
        QCOMPARE(early.sent, 1); // the other message
        QCOMPARE(early.unknown, 0);
        QCOMPARE(stateOf(killed), OutboxState::sending);
        QCOMPARE(stateOf(next), OutboxState::sent);

        // One second past staleClaimMinutes the claim counts as stale.
        Clock::setNowForTesting(start.addSecs(60 * Outbox::staleClaimMinutes + 1));
        const OutboxRun::Sent late = *OutboxRun::sendDue(m_data->db(), far, "b");
        // The stale message is counted as unknown and marked failed with unknownOutcome, never
        // handed to the channel: far.calls is still the one earlier call.
        QCOMPARE(late.unknown, 1);
        QCOMPARE(late.sent, 0);
        QCOMPARE(far.calls, 1);
        const OutboxMessage m = *Outbox(m_data->db()).find(killed);
        QCOMPARE(m.State, OutboxState::failed);
        QCOMPARE(m.LastError, Outbox::unknownOutcome());
    }

    // The e-mail channel goes through the e-mail screen's relay settings.
    void emailThroughTheRelay()
    {
        SmtpTestServer::Options options;
        // The server expects no login, and the saved relay settings set no user either.
        options.user.clear();
        SmtpTestServer server(options);
        QVERIFY2(server.start(), qPrintable(server.error()));
        // TempHome is a folder of its own for the saved relay settings, which ServiceChannels
        // reads when given the same path.
        TempHome home;
        SmtpSettings smtp;
        smtp.host = server.host();
        smtp.senderName = QStringLiteral("한바라 미용실");
        smtp.senderAddress = QStringLiteral("salon@example.kr");
        QVERIFY(smtp.save(home.path()));
        const qint64 num = queued(message(4, QStringLiteral("E-mail")));
        ServiceChannels channels(home.path());
        const Result<OutboxRun::Sent> sent = OutboxRun::sendDue(m_data->db(), channels, "a");
        QVERIFY2(sent.ok(), qPrintable(sent.error()));
        QCOMPARE(sent->sent, 1);
        QVERIFY(server.waitForMessages(1));
        // The subject is a fixed text without the message's number, while the body must contain
        // the full message text.
        QCOMPARE(server.messages().first().value("subject").toString(), QStringLiteral("생일 축하드립니다"));
        QVERIFY(server.messages().first().value("body").toString().contains(
            QStringLiteral("생일 축하드립니다 4")));
        QCOMPARE(stateOf(num), OutboxState::sent);
    }
};

QTEST_GUILESS_MAIN(TestOutbox)
#include "TestOutbox.moc"
