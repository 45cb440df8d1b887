/*
 * Reads and writes the three reminder rules kept in AlarmRule, one row per kind, and maps each
 * kind and channel to the text stored for it. load starts from each kind's defaults, off with its
 * default text, and lays stored rows over them by kind name; save checks every rule first, then
 * updates or inserts each row by Kind within one transaction.
 */
#include "ReminderRules.h"

#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The order here sets the order load returns.
constexpr ReminderRule::Kind allKinds[]
    = {ReminderRule::Kind::Reservation, ReminderRule::Kind::Birthday, ReminderRule::Kind::DueBack};

const QString hoursUnit = QStringLiteral("시간");
const QString daysUnit = QStringLiteral("일");

ReminderRule defaults(ReminderRule::Kind kind)
{
    ReminderRule rule;
    rule.kind = kind;
    rule.text = ReminderRule::defaultText(kind);
    return rule;
}

// Column indexes follow load's SELECT, with Kind at 0 read by the caller. Lead and FixedDays below
// 1 read as 1, and any LeadUnit other than "시간" reads as days.
ReminderRule fromRow(const QSqlQuery& query, ReminderRule rule)
{
    rule.enabled = query.value(1).toInt() != 0;
    rule.channel = ReminderRule::channelNamed(query.value(2).toString());
    rule.lead = qMax(1, query.value(3).toInt());
    rule.leadInDays = query.value(4).toString() != hoursUnit;
    rule.fixedDays = qMax(1, query.value(5).toInt());
    rule.text = query.value(6).toString();
    return rule;
}

QVariantMap toRow(const ReminderRule& rule)
{
    return {{"Kind", ReminderRule::kindName(rule.kind)},
            {"Onoff", rule.enabled ? 1 : 0},
            {"Channel", ReminderRule::channelName(rule.channel)},
            {"Lead", rule.lead},
            {"LeadUnit", rule.leadInDays ? daysUnit : hoursUnit},
            {"FixedDays", rule.fixedDays},
            {"Template", rule.text}};
}

} // namespace

QString ReminderRule::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Reservation:
        return QStringLiteral("예약");
    case Kind::Birthday:
        return QStringLiteral("생일");
    // DueBack falls through to the name after the switch, which also answers any value outside the
    // enum.
    case Kind::DueBack:
        break;
    }
    return QStringLiteral("재방문");
}

QString ReminderRule::channelName(Channel channel)
{
    switch (channel) {
    case Channel::Sms:
        return QStringLiteral("SMS");
    case Channel::Email:
        return QStringLiteral("E-mail");
    // Both shares the fall-through name in the same way.
    case Channel::Both:
        break;
    }
    return QStringLiteral("모두");
}

// Any name other than the e-mail or both names, an empty one included, reads as SMS.
ReminderRule::Channel ReminderRule::channelNamed(const QString& name)
{
    if (name == channelName(Channel::Email))
        return Channel::Email;
    if (name == channelName(Channel::Both))
        return Channel::Both;
    return Channel::Sms;
}

QString ReminderRule::defaultText(Kind kind)
{
    switch (kind) {
    case Kind::Reservation:
        return QStringLiteral(
            "[{매장명}] {성명}님, {예약일} {예약시간} {시술명} 예약 안내드립니다. {매장전화}");
    case Kind::Birthday:
        return QStringLiteral("[{매장명}] {성명}님, 생일을 진심으로 축하드립니다!");
    case Kind::DueBack:
        break;
    }
    return QStringLiteral("[{매장명}] {성명}님, {시술명} 하실 때가 되었습니다. 예약 {매장전화}");
}

ReminderRules::ReminderRules(QSqlDatabase db)
    : m_db(std::move(db))
{
}

Result<QList<ReminderRule>> ReminderRules::load() const
{
    QSqlQuery query(m_db);
    const QString statement
        = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 ORDER BY %9")
              .arg(SqlDialect::quoted("Kind"), SqlDialect::quoted("Onoff"), SqlDialect::quoted("Channel"),
                   SqlDialect::quoted("Lead"), SqlDialect::quoted("LeadUnit"),
                   SqlDialect::quoted("FixedDays"), SqlDialect::quoted("Template"),
                   SqlDialect::quoted("AlarmRule"), SqlDialect::quoted("Num"));
    if (!query.exec(statement))
        return Result<QList<ReminderRule>>::failure(StoreHealth::note(query.lastError()));
    QList<ReminderRule> rules;
    // Defaults come first, so a kind with no row stays off; each row replaces its kind's rule, a
    // later row of the same kind wins, and rows of unknown kinds are ignored.
    for (ReminderRule::Kind kind : allKinds)
        rules << defaults(kind);
    while (query.next()) {
        for (ReminderRule& rule : rules) {
            if (query.value(0).toString() == ReminderRule::kindName(rule.kind))
                rule = fromRow(query, defaults(rule.kind));
        }
    }
    return rules;
}

Status ReminderRules::check(const ReminderRule& rule)
{
    if (rule.lead < 1)
        return Status::failure(QStringLiteral("예약 알림은 1시간 또는 1일 이상 전에 보냅니다."));
    if (rule.fixedDays < 1)
        return Status::failure(QStringLiteral("재방문 기준 일수는 1일 이상입니다."));
    // A disabled rule may keep an empty text.
    if (rule.enabled && rule.text.trimmed().isEmpty())
        return Status::failure(ReminderRule::kindName(rule.kind)
                               + QStringLiteral(" 알림의 문구를 입력하세요."));
    return Status::success();
}

Status ReminderRules::save(const QList<ReminderRule>& rules)
{
    for (const ReminderRule& rule : rules) {
        // Every rule is checked before anything is written, so one bad rule stores none.
        if (const Status checked = check(rule); !checked)
            return checked;
    }
    const TableDef& table = TableCatalogue::get(QStringLiteral("AlarmRule"));
    Transaction transaction(m_db);
    RowStore store(m_db);
    for (const ReminderRule& rule : rules) {
        const QVariantMap row = toRow(rule);
        // Updates the row matching Kind; zero rows changed means none exists yet, so it is
        // inserted.
        const Result<int> changed = store.update(table, QStringLiteral("Kind"), row.value("Kind"), row);
        // A failure returns before commit.
        if (!changed)
            return changed.status();
        if (*changed == 0) {
            if (const Result<qint64> added = store.insert(table, row); !added)
                return added.status();
        }
    }
    return transaction.commit();
}
