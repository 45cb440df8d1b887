/*
 * Reads and writes Yeyak rows, and looks up registered customers for the reservation dialog. One
 * RowFields table maps Reservation members to columns and serves both the SELECT column lists and
 * the values stored. save and remove each run in a transaction of their own through withRetries.
 * The reads are plain prepared queries whose errors go through StoreHealth::note.
 */
#include "Reservations.h"

#include "common/DateText.h"
#include "data/RetriedTransaction.h"
#include "data/RowFields.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const TableDef& yeyakTable()
{
    return TableCatalogue::get(QStringLiteral("Yeyak"));
}

const RowFields<Reservation>& reservationFields()
{
    // Static, so the mapping is built once, on first use.
    static const RowFields<Reservation> fields{
        {"No", &Reservation::No},           {"Name", &Reservation::Name},
        {"Tel", &Reservation::Tel},         {"Handphone", &Reservation::Handphone},
        {"GDate", &Reservation::GDate},     {"ClinicName", &Reservation::ClinicName},
        {"Damdang", &Reservation::Damdang}, {"YDate", &Reservation::YDate},
        {"YTime", &Reservation::YTime},     {"YWeek", &Reservation::YWeek},
        {"Bigo", &Reservation::Bigo},
    };
    return fields;
}

Reservation reservationAt(const QSqlQuery& query)
{
    return reservationFields().fromQuery(query);
}

QVariantMap valuesOf(const Reservation& r)
{
    return reservationFields().values(r);
}

// A LIKE pattern that matches texts beginning with `prefix` literally.
QString prefixPattern(const QString& prefix)
{
    // '!' is the escape character named by ESCAPE '!' in customersNamed. It is doubled first so
    // the escapes added after it stay single: "50%_a" becomes "50!%!_a%".
    QString escaped = prefix;
    escaped.replace(QLatin1Char('!'), QLatin1String("!!"));
    escaped.replace(QLatin1Char('%'), QLatin1String("!%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("!_"));
    return escaped + QLatin1Char('%');
}

} // namespace

Reservations::Reservations(QSqlDatabase db)
    : m_db(std::move(db))
{
}

Result<QList<Reservation>> Reservations::list(const QString& fromDay, const QString& toDay) const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // Both bounds are inclusive on the YDate text, which compares as days because it is
    // "YYYY-MM-DD". Rows are ordered by Damdang first, then day, time and No.
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= ? AND %3 <= ? ORDER BY %4, %3, %5, %6")
                      .arg(reservationFields().columnList(), SqlDialect::quoted(yeyakTable().name),
                           SqlDialect::quoted("YDate"), SqlDialect::quoted("Damdang"),
                           SqlDialect::quoted("YTime"), SqlDialect::quoted("No")));
    query.addBindValue(fromDay);
    query.addBindValue(toDay);
    if (!query.exec())
        return Result<QList<Reservation>>::failure(StoreHealth::note(query.lastError()));
    QList<Reservation> rows;
    while (query.next())
        rows.append(reservationAt(query));
    return rows;
}

Result<std::optional<Reservation>> Reservations::find(qint64 no) const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(reservationFields().columnList(), SqlDialect::quoted(yeyakTable().name),
                           SqlDialect::quoted("No")));
    query.addBindValue(no);
    if (!query.exec())
        return Result<std::optional<Reservation>>::failure(StoreHealth::note(query.lastError()));
    // A missing row is a success with an empty optional, not a failure.
    if (!query.next())
        return std::optional<Reservation>();
    return std::optional<Reservation>(reservationAt(query));
}

// A new reservation is taken today for today, with No 0 so that save inserts it.
Reservation Reservations::newReservation(const QDate& today)
{
    Reservation r;
    r.GDate = FormatDay(today);
    r.YDate = FormatDay(today);
    r.YWeek = WeekdayLetter(today);
    return r;
}

// Spaces and underscores are removed before checking. Empty text or a lone ":" means no time and
// gives an empty string. Minutes need two digits: "9:05" gives "09:05", while "9:5" and "24:00"
// give nullopt.
std::optional<QString> Reservations::normalisedTime(const QString& typed)
{
    QString compact = typed;
    compact.remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    if (compact.isEmpty() || compact == QLatin1String(":"))
        return QString();
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(compact);
    if (!match.hasMatch())
        return std::nullopt;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

Result<qint64> Reservations::save(const Reservation& reservation)
{
    const std::optional<QString> time = normalisedTime(reservation.YTime);
    if (!time)
        return Result<qint64>::failure(
            QStringLiteral("예약시간을 24시간제로 바르게 입력하세요.\n(예 오후 1시는 13:00)"));
    Reservation stored = reservation;
    stored.YTime = *time;
    // YWeek is always worked out again from YDate, whatever the caller set.
    stored.YWeek = WeekdayLetter(QDate::fromString(stored.YDate, QStringLiteral("yyyy-MM-dd")));
    // In a transaction of its own, so that a connection lost on the way
    // tells whether the row may have been stored before it is tried again.
    return withRetries(m_db, [&]() -> Result<qint64> {
        Transaction transaction(m_db);
        RowStore store(m_db);
        // Starts as the existing No, so an update returns the same number it was given.
        Result<qint64> saved = stored.No;
        if (stored.No == 0) {
            saved = store.insert(yeyakTable(), valuesOf(stored));
        } else {
            const Result<int> changed
                = store.update(yeyakTable(), QStringLiteral("No"), stored.No, valuesOf(stored));
            if (!changed)
                return Result<qint64>::failure(changed.error());
            // Zero rows changed means the row is gone, and the caller is told it was deleted.
            if (*changed == 0)
                return Result<qint64>::failure(QStringLiteral("예약 내용이 이미 삭제되었습니다."));
        }
        if (!saved)
            return saved;
        if (const Status committed = transaction.commit(); !committed)
            return Result<qint64>::failure(committed.error());
        return saved;
    });
}

Status Reservations::remove(qint64 no)
{
    return withRetries(m_db, [&] {
        Transaction transaction(m_db);
        const Result<int> removed = RowStore(m_db).remove(yeyakTable(), QStringLiteral("No"), no);
        // Commits whenever the delete call succeeds, including when no row matched.
        return removed ? transaction.commit() : removed.status();
    });
}

Result<QList<BookingCustomer>> Reservations::customersNamed(const QString& prefix) const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // Matches the start of GoMast names and returns only the name and three telephone fields,
    // ordered by name and then No.
    query.prepare(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %1 LIKE ? ESCAPE '!' ORDER BY %1, %6")
                      .arg(SqlDialect::quoted("Name"), SqlDialect::quoted("Tel"), SqlDialect::quoted("Hp"),
                           SqlDialect::quoted("Tel2"), SqlDialect::quoted("GoMast"),
                           SqlDialect::quoted("No")));
    query.addBindValue(prefixPattern(prefix));
    if (!query.exec())
        return Result<QList<BookingCustomer>>::failure(StoreHealth::note(query.lastError()));
    QList<BookingCustomer> found;
    while (query.next())
        found.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                      query.value(3).toString()});
    return found;
}
