/*
 * Runs the outbox's two passes: queueDue turns the reminder rules into queued messages, and
 * sendDue sends those that are due. Any store error ends a pass at once and returns only the
 * failure, so counts gathered so far are lost. Clock::now() is asked again at each step, so every
 * recorded time is when that step happened.
 */
#include "OutboxRun.h"

#include "ReminderRules.h"
#include "common/Clock.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace OutboxRun {

Result<Queued> queueDue(QSqlDatabase db, const QDateTime& now)
{
    const Result<QList<ReminderRule>> rules = ReminderRules(db).load();
    if (!rules)
        return Result<Queued>::failure(rules.error());
    const Result<ReminderPlan> plan = ReminderPlanner(db).plan(*rules, now);
    if (!plan)
        return Result<Queued>::failure(plan.error());
    Queued result;
    result.skipped = plan->skipped;
    Outbox outbox(db);
    for (const OutboxMessage& message : plan->messages) {
        const Result<bool> added = outbox.enqueue(message, now);
        if (!added)
            return Result<Queued>::failure(added.error());
        // Counts a new row as queued and an existing reason key as already.
        ++(*added ? result.queued : result.already);
    }
    return result;
}

Result<Sent> sendDue(QSqlDatabase db, OutboxChannels& channels, const QString& claimant)
{
    Outbox outbox(db);
    Sent result;
    // Stale claims are failed before new claims are made, and their count is reported as unknown.
    const Result<int> stale = outbox.giveUpStaleClaims(Clock::now());
    if (!stale)
        return Result<Sent>::failure(stale.error());
    result.unknown = *stale;
    const Result<QList<OutboxMessage>> due = outbox.due(Clock::now());
    if (!due)
        return Result<Sent>::failure(due.error());
    for (const OutboxMessage& message : *due) {
        const Result<bool> claimed = outbox.claim(message.Num, claimant, Clock::now());
        if (!claimed)
            return Result<Sent>::failure(claimed.error());
        // Another sender took it or its state changed after due(); it is counted and skipped.
        if (!*claimed) {
            ++result.takenByOther;
            continue;
        }
        // Any channel other than the SMS name goes out as e-mail.
        const bool sms = message.Channel == ReminderRule::channelName(ReminderRule::Channel::Sms);
        const Status sent = sms ? channels.sendSms(message) : channels.sendEmail(message);
        const Status recorded = sent ? outbox.markSent(message.Num, Clock::now())
                                     : outbox.markFailed(message.Num, sent.error(), Clock::now());
        // The claim stays when the result cannot be written: never sent again blindly.
        if (!recorded)
            return Result<Sent>::failure(recorded.error());
        ++(sent ? result.sent : result.failed);
    }
    return result;
}

QString claimant(const QString& program)
{
    // Program, host name and process id, as "program@host:pid", so a claim can be traced to the
    // process that made it.
    return QStringLiteral("%1@%2:%3")
        .arg(program, QSysInfo::machineHostName())
        .arg(QCoreApplication::applicationPid());
}

QString queuedText(const Queued& queued)
{
    // Skipped customers are counted by the size of the planner's list.
    return QStringLiteral("새로 넣은 메세지 %1건, 이미 있던 메세지 %2건, 보내지 않는 고객 %3건")
        .arg(queued.queued)
        .arg(queued.already)
        .arg(queued.skipped.size());
}

QString sentText(const Sent& sent)
{
    QString text = QStringLiteral("발송 %1건, 실패 %2건").arg(sent.sent).arg(sent.failed);
    // The unknown part appears only when a stale claim was given up in this pass.
    if (sent.unknown > 0)
        text += QStringLiteral(", 전송 여부 불명 %1건").arg(sent.unknown);
    return text;
}

} // namespace OutboxRun
