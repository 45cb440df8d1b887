#include "Reservations.h"

#include "common/DateText.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const TableDef& yeyakTable()
{
    return TableCatalogue::get(QStringLiteral("Yeyak"));
}

QString q(const char* name)
{
    return SqlDialect::quoted(QLatin1String(name));
}

Reservation reservationAt(const QSqlQuery& query)
{
    // Columns in catalogue order: No, Name, Tel, Handphone, GDate, ClinicName,
    // Damdang, YDate, YTime, YWeek, Bigo.
    Reservation r;
    r.No = query.value(0).toLongLong();
    r.Name = query.value(1).toString();
    r.Tel = query.value(2).toString();
    r.Handphone = query.value(3).toString();
    r.GDate = query.value(4).toString();
    r.ClinicName = query.value(5).toString();
    r.Damdang = query.value(6).toString();
    r.YDate = query.value(7).toString();
    r.YTime = query.value(8).toString();
    r.YWeek = query.value(9).toString();
    r.Bigo = query.value(10).toString();
    return r;
}

QVariantMap valuesOf(const Reservation& r)
{
    return {
        {QStringLiteral("Name"), r.Name},
        {QStringLiteral("Tel"), r.Tel},
        {QStringLiteral("Handphone"), r.Handphone},
        {QStringLiteral("GDate"), r.GDate},
        {QStringLiteral("ClinicName"), r.ClinicName},
        {QStringLiteral("Damdang"), r.Damdang},
        {QStringLiteral("YDate"), r.YDate},
        {QStringLiteral("YTime"), r.YTime},
        {QStringLiteral("YWeek"), r.YWeek},
        {QStringLiteral("Bigo"), r.Bigo},
    };
}

// A LIKE pattern that matches texts beginning with `prefix` literally.
QString prefixPattern(const QString& prefix)
{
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
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= ? AND %3 <= ? ORDER BY %4, %3, %5, %6")
                      .arg(SqlDialect::columnList(yeyakTable()), SqlDialect::quoted(yeyakTable().name),
                           q("YDate"), q("Damdang"), q("YTime"), q("No")));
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
    query.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(SqlDialect::columnList(yeyakTable()), SqlDialect::quoted(yeyakTable().name), q("No")));
    query.addBindValue(no);
    if (!query.exec())
        return Result<std::optional<Reservation>>::failure(StoreHealth::note(query.lastError()));
    if (!query.next())
        return std::optional<Reservation>();
    return std::optional<Reservation>(reservationAt(query));
}

Reservation Reservations::newReservation(const QDate& today)
{
    Reservation r;
    r.GDate = FormatDay(today);
    r.YDate = FormatDay(today);
    r.YWeek = WeekdayLetter(today);
    return r;
}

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
    stored.YWeek = WeekdayLetter(QDate::fromString(stored.YDate, QStringLiteral("yyyy-MM-dd")));
    RowStore store(m_db);
    if (stored.No == 0)
        return store.insert(yeyakTable(), valuesOf(stored));
    const Result<int> changed = store.update(yeyakTable(), QStringLiteral("No"), stored.No, valuesOf(stored));
    if (!changed)
        return Result<qint64>::failure(changed.error());
    if (*changed == 0)
        return Result<qint64>::failure(QStringLiteral("예약 내용이 이미 삭제되었습니다."));
    return stored.No;
}

Status Reservations::remove(qint64 no)
{
    const Result<int> removed = RowStore(m_db).remove(yeyakTable(), QStringLiteral("No"), no);
    return removed.status();
}

Result<QList<BookingCustomer>> Reservations::customersNamed(const QString& prefix) const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %1 LIKE ? ESCAPE '!' ORDER BY %1, %6")
                      .arg(q("Name"), q("Tel"), q("Hp"), q("Tel2"), q("GoMast"), q("No")));
    query.addBindValue(prefixPattern(prefix));
    if (!query.exec())
        return Result<QList<BookingCustomer>>::failure(StoreHealth::note(query.lastError()));
    QList<BookingCustomer> found;
    while (query.next())
        found.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                      query.value(3).toString()});
    return found;
}
