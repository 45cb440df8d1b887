/*
 * Provides the "outbox" command with three steps on the store's message outbox. runOutbox checks
 * the step before resolving and opening the store; no lock is taken. queue adds the reminders due
 * at Clock::now() and prints those skipped. send queues first and then sends due messages through
 * the program folder's ServiceChannels under a fixed claimant. list prints the pending messages
 * one per line.
 */
#include "AdminCommand.h"
#include "AdminExit.h"
#include "AdminOutput.h"
#include "AdminStore.h"
#include "common/Clock.h"
#include "messaging/OutboxRun.h"

#include <QCommandLineParser>

namespace {

// One tab-separated line per skipped reminder: Kind, Gono, Name, Channel and reason.
void printSkipped(const QList<SkippedReminder>& skipped, AdminOutput& out)
{
    for (const SkippedReminder& s : skipped)
        out.result(
            QStringLiteral("건너뜀\t%1\t%2\t%3\t%4\t%5").arg(s.Kind, s.Gono, s.Name, s.Channel, s.reason));
}

int queue(AdminStore& store, AdminOutput& out)
{
    const Result<OutboxRun::Queued> queued = OutboxRun::queueDue(store.database(), Clock::now());
    if (!queued) {
        out.message(queued.error());
        return AdminExit::refused;
    }
    printSkipped(queued->skipped, out);
    out.message(OutboxRun::queuedText(*queued));
    return AdminExit::done;
}

int send(AdminStore& store, AdminOutput& out, const QString& programFolder)
{
    // If queueing fails, send stops with queue's exit code and nothing is sent.
    if (const int queued = queue(store, out); queued != AdminExit::done)
        return queued;
    ServiceChannels channels(programFolder);
    const Result<OutboxRun::Sent> sent = OutboxRun::sendDue(
        store.database(), channels, OutboxRun::claimant(QStringLiteral("hanvara-admin")));
    if (!sent) {
        out.message(sent.error());
        return AdminExit::refused;
    }
    out.message(OutboxRun::sentText(*sent));
    // Any failed or unknown send makes the exit refused, even when others went out: failed 0,
    // unknown 1 still gives refused.
    return sent->failed > 0 || sent->unknown > 0 ? AdminExit::refused : AdminExit::done;
}

int list(AdminStore& store, AdminOutput& out)
{
    const Result<QList<OutboxMessage>> pending = Outbox(store.database()).pending();
    if (!pending) {
        out.message(pending.error());
        return AdminExit::refused;
    }
    // Newlines in the body become spaces on a copy (m is const), so each message stays on one
    // output line.
    for (const OutboxMessage& m : *pending)
        out.result(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8")
                       .arg(m.Num)
                       .arg(m.State, m.Kind, m.Name, m.Channel, m.Address, m.NextTry,
                            QString(m.Body).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    out.message(QStringLiteral("대기 메세지 %1건").arg(pending->size()));
    return AdminExit::done;
}

int runOutbox(AdminContext& context)
{
    const QString step = context.arguments.positionalArguments().value(0);
    // A missing or unknown step is a usage error before the store is opened.
    if (step != QLatin1String("send") && step != QLatin1String("queue") && step != QLatin1String("list")) {
        context.out.message(QStringLiteral("send, queue, list 중 하나를 주세요: ") + step);
        return AdminExit::usage;
    }
    AdminStore store(context.programFolder);
    if (!store.resolve() || !store.open()) {
        context.out.message(store.failure().message);
        return store.failure().exitCode;
    }
    if (step == QLatin1String("queue"))
        return queue(store, context.out);
    if (step == QLatin1String("list"))
        return list(store, context.out);
    return send(store, context.out, context.programFolder);
}

} // namespace

AdminCommand AdminCommands::outbox()
{
    return {QStringLiteral("outbox"),
            QStringLiteral("send | queue | list"),
            QStringLiteral("자동 알림을 발송함에 넣고 보냅니다"),
            QStringLiteral("queue: 자동 알림 규칙에 따라 보낼 메세지를 발송함에 넣습니다.\n"
                           "send: 넣은 뒤 때가 된 메세지를 문자와 이메일로 보냅니다 (cron 용).\n"
                           "list: 대기 중인 메세지를 냅니다."),
            {{QStringLiteral("단계"), QStringLiteral("send, queue 또는 list")}},
            {},
            runOutbox};
}
