#pragma once

#include "Outbox.h"
#include "ReminderRules.h"
#include "common/Result.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>

// A reminder that was due but is not queued, and why ("수신 거부",
// "휴대폰 번호 없음", "이메일 주소 없음", "문자 길이 초과").
struct SkippedReminder
{
    QString Gono;
    QString Name;
    QString Kind;
    QString Channel;
    QString reason;
};

struct ReminderPlan
{
    QList<OutboxMessage> messages; // not stored yet
    QList<SkippedReminder> skipped;
};

// Which reminders the rules make due at `now`:
// - a reservation once its time minus the rule's lead has come and until its
//   time (a reservation without a time counts from 09:00 of its day); the
//   customer is the registered one with the reservation's mobile number;
// - a birthday on this year's date as the birthday run computes it;
// - a customer due back for a treatment category (the visits' HairGubun)
//   when the days since the last visit exceed the median of the last five
//   intervals (three visits or more), else the rule's fixed days.
// Each message has its reason key, so queueing it twice does nothing.
class ReminderPlanner
{
public:
    static constexpr int intervalsCounted = 5;
    static constexpr int dayStartHour = 9; // a reservation without a time

    explicit ReminderPlanner(QSqlDatabase db);

    Result<ReminderPlan> plan(const QList<ReminderRule>& rules, const QDateTime& now) const;

    // Whether a customer with these visit days (oldest first) is due back on `today`.
    static bool dueBack(const QList<QDate>& visits, int fixedDays, const QDate& today);

private:
    QSqlDatabase m_db;
};
