#pragma once

#include "OutboxChannels.h"
#include "ReminderPlanner.h"
#include "common/Result.h"

#include <QDateTime>
#include <QSqlDatabase>

// The outbox's two steps, as the program's timer, the outbox window and the
// command-line tool run them: queue what the rules make due, then send what
// is due in the outbox.
namespace OutboxRun {

struct Queued
{
    int queued = 0; // new messages
    int already = 0; // their reason was queued before
    QList<SkippedReminder> skipped;
};

struct Sent
{
    int sent = 0;
    int failed = 0; // failed this time (tried again later, or given up)
    int unknown = 0; // claims given up as "전송 여부 불명"
    int takenByOther = 0; // another sender claimed them first
};

Result<Queued> queueDue(QSqlDatabase db, const QDateTime& now);
// Sends each due message once: claimed first, then handed to its channel.
Result<Sent> sendDue(QSqlDatabase db, OutboxChannels& channels, const QString& claimant);
// What names this sender in the claims it makes: the host and the process.
QString claimant(const QString& program);

QString queuedText(const Queued& queued);
QString sentText(const Sent& sent);

} // namespace OutboxRun
