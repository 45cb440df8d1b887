/*
 * Builds the reminders the enabled rules make due at a moment. The shop's info and every customer
 * row are read once, then each rule's kind picks a planner that walks reservations, birthdays or
 * visit history and hands each hit to a Collector. The Collector fills the rule's text once and
 * turns it into one outbox message per channel, or into a skipped entry with its reason. Reason
 * keys join kind, a per-kind reason and channel, so the same hit found on a later run gives the
 * same key.
 */
#include "ReminderPlanner.h"

#include "ReminderText.h"
#include "SmsText.h"
#include "common/Cp949.h"
#include "common/EmailAddress.h"
#include "common/PhoneNumber.h"
#include "customers/LunarSetting.h"
#include "customers/ThisYearDate.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "salon/Reservations.h"
#include "settings/StoreInfo.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace {

struct Recipient
{
    QString gono;
    QString name;
    QString mobile;
    QString email;
    bool refused = false;
};

struct Customer
{
    Recipient recipient;
    QString birthday, bEm, bYun;
};

// Keeps only the digits, so "010-1234-5678" and "01012345678" match as hash keys.
QString digits(const QString& number)
{
    QString only;
    for (const QChar c : number) {
        if (c.isDigit())
            only += c;
    }
    return only;
}

// Mobile means the split number's area part begins with 01.
bool isMobile(const QString& number)
{
    const PhoneNumberParts parts = SplitPhoneNumber(number);
    return parts.ok && parts.area.startsWith(QLatin1String("01"));
}

// Turns what is due into messages, one per channel of the rule, or into
// skipped entries.
class Collector
{
public:
    Collector(ReminderPlan& plan, const StoreInfo& shop)
        : m_plan(plan)
        , m_shop(shop)
    {
    }

    void add(const ReminderRule& rule, const Recipient& to, const QString& reason,
             QHash<QString, QString> values, qint64 yeyakNo = 0)
    {
        // These three overwrite any same-named values the planner passed.
        values.insert(QStringLiteral("성명"), to.name.trimmed());
        values.insert(QStringLiteral("매장명"), m_shop.Sangho.trimmed());
        values.insert(QStringLiteral("매장전화"), m_shop.Tel.trimmed());
        // Filled once, so SMS and e-mail carry the same body.
        const QString body = ReminderText::fill(rule.text, values);
        if (rule.sendsSms())
            addOne(rule, ReminderRule::Channel::Sms, to, reason, body, yeyakNo);
        if (rule.sendsEmail())
            addOne(rule, ReminderRule::Channel::Email, to, reason, body, yeyakNo);
    }

private:
    void addOne(const ReminderRule& rule, ReminderRule::Channel channel, const Recipient& to,
                const QString& reason, const QString& body, qint64 yeyakNo)
    {
        const bool sms = channel == ReminderRule::Channel::Sms;
        const QString address = sms ? to.mobile : to.email.trimmed();
        // Checks run in this order and only the first reason is kept; the byte limit applies to
        // SMS alone and is measured in CP949 bytes.
        QString skip;
        if (to.refused)
            skip = QStringLiteral("수신 거부");
        else if (sms && !isMobile(address))
            skip = QStringLiteral("휴대폰 번호 없음");
        else if (!sms && !IsValidEmail(address))
            skip = QStringLiteral("이메일 주소 없음");
        else if (sms && Cp949::byteLength(body) > SmsText::maxBytes)
            skip = QStringLiteral("문자 길이 초과 (%1바이트)").arg(SmsText::maxBytes);
        const QString kind = ReminderRule::kindName(rule.kind);
        const QString channelName = ReminderRule::channelName(channel);
        if (!skip.isEmpty()) {
            m_plan.skipped << SkippedReminder{to.gono, to.name, kind, channelName, skip};
            return;
        }
        OutboxMessage m;
        m.Gono = to.gono;
        m.Name = to.name;
        m.Kind = kind;
        // For example kind 예약, reason "12:<day> 10:30" and channel SMS give "예약:12:<day>
        // 10:30:SMS".
        m.ReasonKey = kind + QLatin1Char(':') + reason + QLatin1Char(':') + channelName;
        m.Channel = channelName;
        m.Address = address;
        m.Body = body;
        m.YeyakNo = yeyakNo;
        m_plan.messages << m;
    }

    ReminderPlan& m_plan;
    const StoreInfo& m_shop;
};

Result<QList<Customer>> readCustomers(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QStringList fields{"Gono", "Name", "Hp", "Email", "Dmyn", "Birthday", "bEm", "bYun"};
    QStringList quoted;
    for (const QString& f : fields)
        quoted << SqlDialect::quoted(f);
    // Rows come in GoMast's No order; a failed query goes through StoreHealth::note and ends the
    // plan.
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                        .arg(quoted.join(QLatin1String(", ")), SqlDialect::quoted("GoMast"),
                             SqlDialect::quoted("No"))))
        return Result<QList<Customer>>::failure(StoreHealth::note(query.lastError()));
    QList<Customer> customers;
    while (query.next()) {
        Customer c;
        c.recipient = {query.value(0).toString().trimmed(), query.value(1).toString().trimmed(),
                       query.value(2).toString(), query.value(3).toString(),
                       query.value(4).toString().trimmed() == QStringLiteral("거부")};
        c.birthday = query.value(5).toString();
        c.bEm = query.value(6).toString();
        c.bYun = query.value(7).toString();
        customers << c;
    }
    return customers;
}

Status planReservations(const QSqlDatabase& db, const ReminderRule& rule, const QList<Customer>& customers,
                        const QDateTime& now, Collector& collector)
{
    const QDate today = now.date();
    // Rounds the lead up to whole days to list enough reservations: 30 hours give 2 days, so the
    // list runs from today to today+3.
    const int leadDays = (rule.leadHours() + 23) / 24;
    const Result<QList<Reservation>> listed = Reservations(db).list(
        today.toString(Qt::ISODate), today.addDays(leadDays + 1).toString(Qt::ISODate));
    if (!listed)
        return listed.status();
    // The pointers point into the caller's customer list; a later customer with the same digits
    // replaces an earlier one.
    QHash<QString, const Customer*> byMobile;
    for (const Customer& c : customers) {
        if (isMobile(c.recipient.mobile))
            byMobile.insert(digits(c.recipient.mobile), &c);
    }
    for (const Reservation& r : *listed) {
        const QDate day = QDate::fromString(r.YDate, Qt::ISODate);
        const QTime time = r.YTime.isEmpty() ? QTime(ReminderPlanner::dayStartHour, 0)
                                             : QTime::fromString(r.YTime, QStringLiteral("HH:mm"));
        if (!day.isValid() || !time.isValid())
            continue;
        const QDateTime at(day, time);
        // Due from the reservation time minus the lead up to, but not at, the time itself: with a
        // 1-day lead and a 14:00 reservation, from 14:00 the day before until just before 14:00.
        if (now >= at || now < at.addSecs(-3600LL * rule.leadHours()))
            continue;
        // Handphone is used when it is a mobile number, else Tel; an unregistered number gets a
        // recipient with no customer number and no e-mail.
        const QString mobile = isMobile(r.Handphone) ? r.Handphone : r.Tel;
        const Customer* known = byMobile.value(digits(mobile));
        Recipient to = known ? known->recipient : Recipient{{}, r.Name.trimmed(), mobile, {}, false};
        // The reservation's name wins unless it is blank.
        to.name = r.Name.trimmed().isEmpty() ? to.name : r.Name.trimmed();
        // The reason holds number, day and time, so a moved reservation gets a new key and a new
        // message.
        collector.add(
            rule, to,
            QStringLiteral("%1:%2 %3").arg(r.No).arg(r.YDate, time.toString(QStringLiteral("HH:mm"))),
            {{QStringLiteral("예약일"), r.YDate},
             {QStringLiteral("예약시간"), r.YTime},
             {QStringLiteral("시술명"), r.ClinicName.trimmed()}},
            r.No);
    }
    return Status::success();
}

void planBirthdays(const QSqlDatabase& db, const ReminderRule& rule, const QList<Customer>& customers,
                   const QDate& today, Collector& collector)
{
    // Only customers whose ThisYearDate result equals today in ISO form and who have a number are
    // added; the reason is number and year, so one key per customer per year.
    const LunarMethod method = StoreLunarMethod(db);
    const QString todayText = today.toString(Qt::ISODate);
    for (const Customer& c : customers) {
        const std::optional<QString> date
            = ThisYearDate(c.birthday, c.bEm.trimmed(), IsLeapMonthMark(c.bYun), today, method);
        if (date && *date == todayText && !c.recipient.gono.isEmpty())
            collector.add(rule, c.recipient,
                          c.recipient.gono + QLatin1Char(':') + QString::number(today.year()), {});
    }
}

Status planDueBack(const QSqlDatabase& db, const ReminderRule& rule, const QList<Customer>& customers,
                   const QDate& today, Collector& collector)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString gono = SqlDialect::quoted("Gono");
    const QString category = SqlDialect::quoted("HairGubun");
    const QString day = SqlDialect::quoted("GDate");
    // DISTINCT rows sorted by customer, category and date let the loop below gather each
    // customer-and-category run of visit days, oldest first, one group at a time.
    if (!query.exec(QStringLiteral("SELECT DISTINCT %1, %2, %3 FROM %4 WHERE %1 <> '' AND %2 <> '' "
                                   "ORDER BY %1, %2, %3")
                        .arg(gono, category, day, SqlDialect::quoted("Inout"))))
        return Status::failure(StoreHealth::note(query.lastError()));
    // Visits under numbers not found in GoMast match no customer and are dropped in finish.
    QHash<QString, const Customer*> byNumber;
    for (const Customer& c : customers)
        byNumber.insert(c.recipient.gono, &c);

    QString currentNo, currentCategory;
    QList<QDate> visits;
    // Called at each change of customer or category and once after the loop; the first call has no
    // visits and adds nothing. The reason includes the last visit's day, so each new visit starts
    // a fresh key.
    auto finish = [&] {
        const Customer* c = byNumber.value(currentNo);
        if (c && !visits.isEmpty() && ReminderPlanner::dueBack(visits, rule.fixedDays, today))
            collector.add(rule, c->recipient,
                          QStringLiteral("%1:%2:%3")
                              .arg(currentNo, currentCategory, visits.last().toString(Qt::ISODate)),
                          {{QStringLiteral("시술명"), currentCategory}});
        visits.clear();
    };
    while (query.next()) {
        const QString no = query.value(0).toString().trimmed();
        const QString kind = query.value(1).toString().trimmed();
        if (no != currentNo || kind != currentCategory) {
            finish();
            currentNo = no;
            currentCategory = kind;
        }
        const QDate visit = QDate::fromString(query.value(2).toString(), Qt::ISODate);
        // Days that don't parse as ISO or lie after today are dropped, and a repeat of the
        // previous day is kept once.
        if (visit.isValid() && visit <= today && (visits.isEmpty() || visits.last() != visit))
            visits << visit;
    }
    finish();
    return Status::success();
}

} // namespace

ReminderPlanner::ReminderPlanner(QSqlDatabase db)
    : m_db(std::move(db))
{
}

bool ReminderPlanner::dueBack(const QList<QDate>& visits, int fixedDays, const QDate& today)
{
    if (visits.isEmpty())
        return false;
    const qint64 since = visits.last().daysTo(today);
    // Fewer than three visits use the fixed days; else the median of up to the last
    // intervalsCounted gaps. E.g. gaps 20, 30, 50 give 60 (twice 30), so 31 days since (62) is due
    // but 30 (60) is not; gaps 30, 40 give 70, so 36 days (72) is due.
    if (visits.size() < 3)
        return since > fixedDays;
    QList<qint64> intervals;
    // The start index keeps only the last intervalsCounted gaps: 8 visits start at i=3 and give
    // five gaps; 3 visits start at 1 and give two.
    for (qsizetype i = qMax<qsizetype>(1, visits.size() - intervalsCounted); i < visits.size(); ++i)
        intervals << visits.at(i - 1).daysTo(visits.at(i));
    std::sort(intervals.begin(), intervals.end());
    const qsizetype mid = intervals.size() / 2;
    // Twice the median, so that an even count's median (the mean of the middle two) stays whole.
    const qint64 twiceMedian
        = intervals.size() % 2 ? 2 * intervals.at(mid) : intervals.at(mid - 1) + intervals.at(mid);
    return 2 * since > twiceMedian;
}

Result<ReminderPlan> ReminderPlanner::plan(const QList<ReminderRule>& rules, const QDateTime& now) const
{
    ReminderPlan plan;
    // Shop info and customers are read once and shared by all rules.
    const Result<StoreInfo> shop = StoreInfo::load(m_db);
    if (!shop)
        return Result<ReminderPlan>::failure(shop.error());
    const Result<QList<Customer>> customers = readCustomers(m_db);
    if (!customers)
        return Result<ReminderPlan>::failure(customers.error());
    Collector collector(plan, *shop);
    // Rules run in list order and disabled ones are skipped; the first failing rule ends the whole
    // plan, dropping what earlier rules collected. Birthdays have no failure path.
    for (const ReminderRule& rule : rules) {
        if (!rule.enabled)
            continue;
        Status done = Status::success();
        switch (rule.kind) {
        case ReminderRule::Kind::Reservation:
            done = planReservations(m_db, rule, *customers, now, collector);
            break;
        case ReminderRule::Kind::Birthday:
            planBirthdays(m_db, rule, *customers, now.date(), collector);
            break;
        case ReminderRule::Kind::DueBack:
            done = planDueBack(m_db, rule, *customers, now.date(), collector);
            break;
        }
        if (!done)
            return Result<ReminderPlan>::failure(done.error());
    }
    return plan;
}
