#pragma once

#include "common/Result.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The three kinds of automatic reminder and how each is sent (table
// AlarmRule). A kind without a stored row is off, with its default text.
struct ReminderRule
{
    enum class Kind
    {
        Reservation, // "예약": N hours or days before the reserved time
        Birthday, // "생일": on this year's birthday
        DueBack, // "재방문": when a customer is overdue for a category
    };
    enum class Channel
    {
        Sms,
        Email,
        Both,
    };

    Kind kind = Kind::Reservation;
    bool enabled = false;
    Channel channel = Channel::Sms;
    int lead = 1; // Reservation: how long before
    bool leadInDays = true; // Reservation: lead counts days, else hours
    int fixedDays = 60; // DueBack: the interval for customers with fewer than three visits
    QString text;

    int leadHours() const { return leadInDays ? lead * 24 : lead; }
    bool sendsSms() const { return channel != Channel::Email; }
    bool sendsEmail() const { return channel != Channel::Sms; }

    // The stored names: "예약", "생일", "재방문"; "SMS", "E-mail", "모두".
    static QString kindName(Kind kind);
    static QString channelName(Channel channel);
    static Channel channelNamed(const QString& name);
    static QString defaultText(Kind kind);
};

class ReminderRules
{
public:
    explicit ReminderRules(QSqlDatabase db);

    // The three rules in the order of Kind.
    Result<QList<ReminderRule>> load() const;
    // Stores the rules in one transaction. Refused in Korean: a lead below 1,
    // fixed days below 1, an empty text of a rule that is on.
    Status save(const QList<ReminderRule>& rules);
    static Status check(const ReminderRule& rule);

private:
    QSqlDatabase m_db;
};
