/*
 * Recomputes this year's birthday and anniversary dates for every customer and family row, and
 * builds the greeting for a customer whose date is near. RecomputeEventDays reads all customers,
 * all family rows grouped by customer number, and the Setup row inside one transaction. It then
 * walks the customers in counter order, asking ThisYearDates for each date and writing through
 * DayWriter's two prepared UPDATEs. Only values that differ from the stored ones are written.
 * CheckEventGreeting reads only the stored this-year dates, so it reflects the last recompute.
 */
#include "EventDays.h"

#include "ThisYearDate.h"
#include "common/DateText.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"
#include "settings/StoreSettings.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVector>

namespace {

// Only dates carrying this flag go through the lunar cache in ThisYearDates::of.
const QString lunarFlag = QStringLiteral("음");

// ThisYearDate, with lunar conversions remembered by month, day and leap
// mark: within one year a lunar date's result depends on nothing else, so a
// register of any size needs at most a few hundred conversions.
class ThisYearDates
{
public:
    ThisYearDates(const QDate& today, LunarMethod method)
        : m_today(today)
        , m_method(method)
    {
    }

    // Dates that are not lunar, or not valid date text, are converted on every call. Lunar dates
    // are cached by month, day and leap mark.
    std::optional<QString> of(const QString& stored, const QString& flag, const QString& leapMark)
    {
        const bool leap = IsLeapMonthMark(leapMark);
        if (flag != lunarFlag || !IsValidDateText(stored))
            return ThisYearDate(stored, flag, leap, m_today, m_method);
        // For text laid out as "YYYY-MM-DD", mid(4, 6) is "-MM-DD" and leaves out the year. Lunar
        // birthdays on the same month and day in different birth years therefore share one entry,
        // plus 'L' or 'R' for the leap mark.
        const QString key = stored.mid(4, 6) + (leap ? QLatin1Char('L') : QLatin1Char('R'));
        auto it = m_lunar.constFind(key);
        if (it == m_lunar.constEnd())
            it = m_lunar.insert(key, ThisYearDate(stored, flag, leap, m_today, m_method));
        return it.value();
    }

private:
    QDate m_today;
    LunarMethod m_method;
    QHash<QString, std::optional<QString>> m_lunar;
};

// One GoMast row's stored birthday and wedding day, each with its lunar flag, leap mark and
// current this-year value.
struct CustomerDays
{
    qint64 no = 0;
    QString gono, birthday, bEm, bYun, yBirthday, marryday, mEm, mYun, yMarryday;
};

struct FamilyDays
{
    qint64 no = 0;
    QString birthday, bEm, bYun, yBirthday;
};

Result<QVector<CustomerDays>> readCustomers(QSqlDatabase db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString statement
        = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9, %10 FROM %11 ORDER BY %1")
              .arg(SqlDialect::quoted("No"), SqlDialect::quoted("Gono"), SqlDialect::quoted("Birthday"),
                   SqlDialect::quoted("bEm"), SqlDialect::quoted("bYun"), SqlDialect::quoted("yBirthday"),
                   SqlDialect::quoted("Marryday"), SqlDialect::quoted("mEm"), SqlDialect::quoted("mYun"),
                   SqlDialect::quoted("yMarryday"), SqlDialect::quoted("GoMast"));
    if (!query.exec(statement))
        return Result<QVector<CustomerDays>>::failure(StoreHealth::note(query.lastError()));
    QVector<CustomerDays> rows;
    while (query.next()) {
        CustomerDays c;
        c.no = query.value(0).toLongLong();
        // The pointers follow the SELECT's column order after "No", so column i + 1 fills
        // texts[i]. Reordering either one breaks the mapping.
        QString* texts[] = {&c.gono,     &c.birthday, &c.bEm,  &c.bYun,     &c.yBirthday,
                            &c.marryday, &c.mEm,      &c.mYun, &c.yMarryday};
        for (int i = 0; i < 9; ++i)
            *texts[i] = query.value(i + 1).toString();
        rows.append(c);
    }
    return rows;
}

// The family rows by customer number.
Result<QHash<QString, QVector<FamilyDays>>> readFamilies(QSqlDatabase db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString statement
        = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 ORDER BY %1")
              .arg(SqlDialect::quoted("No"), SqlDialect::quoted("Gono"), SqlDialect::quoted("Birthday"),
                   SqlDialect::quoted("bEm"), SqlDialect::quoted("bYun"), SqlDialect::quoted("yBirthday"),
                   SqlDialect::quoted("Gomast2"));
    if (!query.exec(statement))
        return Result<QHash<QString, QVector<FamilyDays>>>::failure(StoreHealth::note(query.lastError()));
    QHash<QString, QVector<FamilyDays>> families;
    while (query.next()) {
        // Column 1 (Gono) is the group key. Within a group, rows stay in family "No" order from
        // the ORDER BY.
        families[query.value(1).toString()].append({query.value(0).toLongLong(), query.value(2).toString(),
                                                    query.value(3).toString(), query.value(4).toString(),
                                                    query.value(5).toString()});
    }
    return families;
}

// The this-year dates of one run, each table's through one statement
// prepared once. A date that gives no result or is unchanged binds NULL,
// which keeps the stored value.
class DayWriter
{
public:
    explicit DayWriter(const QSqlDatabase& db)
        : m_customers(db)
        , m_family(db)
        , m_customerDay(TableCatalogue::get(QStringLiteral("GoMast")).field(QStringLiteral("yBirthday")))
        , m_familyDay(TableCatalogue::get(QStringLiteral("Gomast2")).field(QStringLiteral("yBirthday")))
    {
        // COALESCE(?, field) keeps the stored value when NULL is bound, so one statement can
        // change either date alone.
        m_customers.prepare(
            QStringLiteral("UPDATE %1 SET %2 = COALESCE(?, %2), %3 = COALESCE(?, %3) WHERE %4 = ?")
                .arg(SqlDialect::quoted("GoMast"), SqlDialect::quoted("yBirthday"),
                     SqlDialect::quoted("yMarryday"), SqlDialect::quoted("No")));
        // This statement has no COALESCE. familyMember returns before binding a NULL, so an
        // unchanged birthday is never written as NULL.
        m_family.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                             .arg(SqlDialect::quoted("Gomast2"), SqlDialect::quoted("yBirthday"),
                                  SqlDialect::quoted("No")));
    }

    Status customer(qint64 no, const QVariant& birthday, const QVariant& anniversary)
    {
        // When both dates are unchanged, no statement is run at all.
        if (birthday.isNull() && anniversary.isNull())
            return Status::success();
        return run(m_customers, {fit(m_customerDay, birthday), fit(m_customerDay, anniversary), no});
    }
    Status familyMember(qint64 no, const QVariant& birthday)
    {
        if (birthday.isNull())
            return Status::success();
        return run(m_family, {fit(m_familyDay, birthday), no});
    }

private:
    static QVariant fit(const FieldDef* field, const QVariant& value)
    {
        // NULL is passed through unchanged so that the statement's COALESCE still sees it and
        // keeps the stored value.
        return value.isNull() ? value : RowStore::fitted(*field, value);
    }
    static Status run(QSqlQuery& query, const QVariantList& values)
    {
        // Binding is positional, in placeholder order: customers get birthday, anniversary, No;
        // family rows get birthday, No.
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        if (!query.exec())
            return Status::failure(StoreHealth::note(query.lastError()));
        return Status::success();
    }

    QSqlQuery m_customers;
    QSqlQuery m_family;
    const FieldDef* m_customerDay;
    const FieldDef* m_familyDay;
};

// The new value when it differs from the current one; NULL otherwise.
QVariant changed(const std::optional<QString>& value, const QString& current)
{
    // A computed value equal to the stored one gives NULL, so nothing is written. So does a date
    // with no result.
    return value && *value != current ? QVariant(*value) : QVariant();
}

Status recomputeFamily(DayWriter& writer, ThisYearDates& dates, const QVector<FamilyDays>& family)
{
    for (const FamilyDays& member : family) {
        if (Status s = writer.familyMember(
                member.no, changed(dates.of(member.birthday, member.bEm, member.bYun), member.yBirthday));
            !s)
            return s;
    }
    return Status::success();
}

// A this-year date is due when it is a date at most `window` days away.
bool isDue(const QString& thisYearDate, int window, const QDate& today)
{
    // Blanks are removed before parsing, and qAbs makes the window apply both ways. With a window
    // of 3, a date two days ahead of today gives daysTo -2, whose absolute value is within 3, so
    // it is due.
    if (!IsValidDateText(thisYearDate))
        return false;
    QString digits = thisYearDate;
    digits.remove(QLatin1Char(' '));
    const QDate date = QDate::fromString(digits, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() && qAbs(date.daysTo(today)) <= window;
}

} // namespace

Status RecomputeEventDays(QSqlDatabase db, const QDate& today, const EventDaysProgress& progress)
{
    Transaction transaction(db);
    // When the transaction did not start, the caller gets whatever commit() reports, and nothing
    // is read or written.
    if (!transaction.isActive())
        return transaction.commit();
    const Result<QVector<CustomerDays>> customers = readCustomers(db);
    if (!customers)
        return customers.status();
    Result<QHash<QString, QVector<FamilyDays>>> families = readFamilies(db);
    if (!families)
        return families.status();
    // A mutable copy, so that take() can remove each customer number's family after its first use.
    QHash<QString, QVector<FamilyDays>> family = *families;

    const Result<SetupRow> setup = StoreSettings::read(db);
    if (!setup)
        return setup.status();

    // The write permission is checked after every read and before any UPDATE is prepared.
    if (!StoreHealth::writesAllowed())
        return Status::failure(StoreHealth::writeRefused());
    DayWriter writer(db);
    // The cache lives for this run only and uses the Setup row's LunarCalc setting. Family rows
    // whose number matches no customer are never visited.
    ThisYearDates dates(today, LunarMethodFromSetting(setup->LunarCalc));
    const int count = int(customers->size());
    for (int i = 0; i < count; ++i) {
        const CustomerDays& c = customers->at(i);
        if (Status s = writer.customer(c.no, changed(dates.of(c.birthday, c.bEm, c.bYun), c.yBirthday),
                                       changed(dates.of(c.marryday, c.mEm, c.mYun), c.yMarryday));
            !s)
            return s;
        // take(): customers sharing a number have one family, done once.
        if (Status s = recomputeFamily(writer, dates, family.take(c.gono)); !s)
            return s;
        // The progress callback is optional; an empty one is skipped.
        if (progress)
            progress(i + 1, count);
    }
    // Commit is reached only after every customer and family row has been written without failure.
    return transaction.commit();
}

std::optional<EventGreeting> CheckEventGreeting(const QVariantMap& customer, int birthChk, const QDate& today)
{
    const QString name = customer.value(QStringLiteral("Name")).toString();
    const QString birthday = customer.value(QStringLiteral("yBirthday")).toString();
    const QString anniversary = customer.value(QStringLiteral("yMarryday")).toString();
    // The same birthChk window applies to both the birthday and the anniversary.
    const bool birthdayDue = isDue(birthday, birthChk, today);
    const bool anniversaryDue = isDue(anniversary, birthChk, today);
    const QString prefix = name + QStringLiteral("님의 ");
    // Both-due is checked first, so such a customer gets one combined greeting instead of two.
    if (birthdayDue && anniversaryDue)
        return EventGreeting{prefix + birthday + QStringLiteral("일 생일과"),
                             anniversary + QStringLiteral("일 ") + QStringLiteral("기념일를 축하드립니다.")};
    if (birthdayDue)
        return EventGreeting{prefix + birthday + QStringLiteral("일"),
                             QStringLiteral("생일을 축하드립니다.")};
    if (anniversaryDue)
        return EventGreeting{prefix + anniversary + QStringLiteral("일 "),
                             QStringLiteral("기념일을 축하드립니다.")};
    return std::nullopt;
}

Result<std::optional<EventGreeting>> CheckEventGreeting(QSqlDatabase db, const QString& gono,
                                                        const QDate& today)
{
    using Answer = Result<std::optional<EventGreeting>>;
    // A Setup read failure is reported before the customer row is fetched.
    const Result<SetupRow> setup = StoreSettings::read(db);
    if (!setup)
        return Answer::failure(setup.error());
    RowStore store(db);
    const Result<QVariantMap> customer
        = store.fetchOne(TableCatalogue::get(QStringLiteral("GoMast")), QStringLiteral("Gono"), gono);
    if (!customer)
        return Answer::failure(customer.error());
    // An empty row means no customer has this number. That gives std::nullopt, not a failure.
    if (customer->isEmpty())
        return Answer(std::nullopt);
    return Answer(CheckEventGreeting(*customer, setup->BirthChk, today));
}
