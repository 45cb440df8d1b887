#pragma once

#include "common/Result.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

class QSqlQuery;

// One message of the outbox (table Outbox). Times are stored as
// "yyyy-MM-dd HH:mm:ss" texts, which order as they compare.
struct OutboxMessage
{
    qint64 Num = 0;
    QString Gono;
    QString Name;
    QString Kind; // ReminderRule::kindName
    QString ReasonKey;
    QString Channel; // ReminderRule::channelName of Sms or Email
    QString Address; // the mobile number or the e-mail address
    QString Body;
    QString State;
    int Tries = 0;
    QString LastError;
    QString Created;
    QString NextTry;
    QString ClaimedBy;
    QString ClaimedAt;
    QString SentAt;
    qint64 YeyakNo = 0;
};

namespace OutboxState {
inline const QString waiting = QStringLiteral("대기");
inline const QString sending = QStringLiteral("발송중");
inline const QString sent = QStringLiteral("발송");
inline const QString failed = QStringLiteral("실패");
inline const QString cancelled = QStringLiteral("취소");
} // namespace OutboxState

// The outbox: queueing a message once per reason, and the steps of its
// send. A sender claims a message (대기 → 발송중, committed) before it calls
// the far end, so two senders never send one message; a claim that never
// came back (the sender was killed mid-send) is not sent again but marked
// 실패 "전송 여부 불명" for staff to look at.
class Outbox
{
public:
    static constexpr int maxTries = 4;
    static constexpr int firstRetryMinutes = 5; // doubled after each further failure
    static constexpr int staleClaimMinutes = 15;
    static QString unknownOutcome() { return QStringLiteral("전송 여부 불명"); }
    static QString timeText(const QDateTime& moment);

    explicit Outbox(QSqlDatabase db);

    // Queues the message as 대기, due at once; false when a message of its
    // reason key exists already (in any state).
    Result<bool> enqueue(const OutboxMessage& message, const QDateTime& now);

    // Messages 대기 or 발송중, oldest first.
    Result<QList<OutboxMessage>> pending() const;
    // Messages queued in the period (both days included), newest first.
    Result<QList<OutboxMessage>> history(const QString& fromDay, const QString& toDay) const;
    // 대기 messages whose time to try has come, oldest first.
    Result<QList<OutboxMessage>> due(const QDateTime& now) const;
    // The customer's 대기 and 발송중 messages.
    Result<QList<OutboxMessage>> pendingFor(const QString& gono) const;
    // Reservations (their counters) with a reminder sent.
    Result<QSet<qint64>> remindedReservations() const;
    Result<OutboxMessage> find(qint64 num) const;

    // Takes the message for sending; false when another sender has it or it
    // is no longer 대기.
    Result<bool> claim(qint64 num, const QString& claimant, const QDateTime& now);
    Status markSent(qint64 num, const QDateTime& now);
    // Counts the try: 대기 again after a growing wait, 실패 after maxTries.
    Status markFailed(qint64 num, const QString& error, const QDateTime& now);
    // Claims older than staleClaimMinutes become 실패 "전송 여부 불명";
    // the result is how many.
    Result<int> giveUpStaleClaims(const QDateTime& now);

    // Staff's changes, allowed while the message is 대기.
    Status editBody(qint64 num, const QString& body);
    Status cancel(qint64 num);

private:
    Result<QList<OutboxMessage>> select(const QString& condition, const QVariantList& bound,
                                        const QString& order) const;
    Result<int> change(const QString& assignments, const QString& condition, const QVariantList& bound);
    Status changeWaiting(qint64 num, const QString& assignments, const QVariantList& bound);

    QSqlDatabase m_db;
};
