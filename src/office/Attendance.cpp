/*
 * Records designers' arrivals and departures as Worktime rows and keeps the open row's Num in the
 * designer's Damdang aKey. checkIn and checkOut each open a Transaction, read aKey through
 * openRowIn, and write or complete the Worktime row. They then call pointAndCommit, which sets
 * aKey and commits. Any return before that leaves the transaction uncommitted. recordMissingTime
 * picks one of the two from the current state, and static helpers format moments, count minutes
 * and parse typed date and time.
 */
#include "Attendance.h"

#include "common/DateText.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// checkOut parses InTime with this same format, so an arrival stored in any other form counts as
// no check-in time.
const QString momentFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

const TableDef& damdangTable()
{
    return TableCatalogue::get(QStringLiteral("Damdang"));
}

const TableDef& worktimeTable()
{
    return TableCatalogue::get(QStringLiteral("Worktime"));
}

QString wrongDate()
{
    return QStringLiteral("날짜를 정확히 입력하세요");
}

QString wrongTime()
{
    return QStringLiteral("시간을 정확히 입력하세요");
}

} // namespace

QString Attendance::noCheckInTimeMessage()
{
    return QStringLiteral(
        "출근시간을 알 수가 없습니다.\r\r근무시간는 계산할 수 없고, 퇴근한 것으로 처리합니다.");
}

QString Attendance::momentText(const QDateTime& moment)
{
    return moment.toString(momentFormat);
}

qint64 Attendance::minutesBetween(const QDateTime& in, const QDateTime& out)
{
    // Integer division truncates: an arrival at 09:00:30 and a departure at 17:30:00 are 30570
    // seconds apart, giving 509 minutes.
    return in.secsTo(out) / 60;
}

Result<QDateTime> Attendance::typedMoment(const QString& dateText, const QString& timeText)
{
    if (!IsValidDateText(dateText))
        return Result<QDateTime>::failure(wrongDate());
    QString compact = dateText;
    // Spaces are stripped before parsing, and the "yyyy-M-d" format takes months and days with one
    // or two digits.
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    const QDate day = QDate::fromString(compact, QStringLiteral("yyyy-M-d"));
    if (!day.isValid())
        return Result<QDateTime>::failure(wrongDate());

    const QStringList parts = timeText.split(QLatin1Char(':'));
    bool hourOk = false;
    bool minuteOk = false;
    // A time without a colon, or with more than one, leaves minuteOk false and fails, so "9" alone
    // is rejected even though the minute would default to 0.
    const int hour = parts.value(0).trimmed().toInt(&hourOk);
    const int minute = parts.size() == 2 ? parts.at(1).trimmed().toInt(&minuteOk) : 0;
    if (!hourOk || !minuteOk || hour < 0 || hour >= 24 || minute < 0 || minute >= 60)
        return Result<QDateTime>::failure(wrongTime());
    return QDateTime(day, QTime(hour, minute, 0));
}

Attendance::Attendance(QSqlDatabase db)
    : m_db(std::move(db))
{
}

Result<int> Attendance::openRowOf(qint64 designerNo) const
{
    const Result<QVariantMap> designer
        = RowStore(m_db).fetchOne(damdangTable(), QStringLiteral("No"), designerNo);
    if (!designer)
        return Result<int>::failure(designer.error());
    if (designer->isEmpty())
        return Result<int>::failure(QStringLiteral("Damdang: row %1 does not exist").arg(designerNo));
    const QVariant key = designer->value(QStringLiteral("aKey"));
    // A null, zero or negative aKey all mean not clocked in and are returned as -1.
    return key.isNull() || key.toInt() <= 0 ? -1 : key.toInt();
}

Status Attendance::setOpenRow(qint64 designerNo, int rowNum)
{
    const Result<int> changed = RowStore(m_db).update(damdangTable(), QStringLiteral("No"), designerNo,
                                                      {{QStringLiteral("aKey"), rowNum}});
    if (!changed)
        return changed.status();
    // Anything other than exactly one changed row means the designer was not found.
    if (*changed != 1)
        return Status::failure(QStringLiteral("Damdang: row %1 does not exist").arg(designerNo));
    return Status::success();
}

Result<Attendance::Outcome> Attendance::pointAndCommit(Transaction& transaction, qint64 designerNo,
                                                       int rowNum, Outcome outcome)
{
    // aKey is set before the commit so that it lands together with the row change; if setting it
    // fails, the commit is skipped.
    Status done = setOpenRow(designerNo, rowNum);
    if (done)
        done = transaction.commit();
    if (!done)
        return Result<Outcome>::failure(done.error());
    return outcome;
}

Result<int> Attendance::openRowIn(Transaction& transaction, qint64 designerNo) const
{
    // An inactive transaction means it failed to begin; the error from committing it is returned
    // as the failure.
    if (!transaction.isActive())
        return Result<int>::failure(transaction.commit().error());
    return openRowOf(designerNo);
}

Result<bool> Attendance::isClockedIn(qint64 designerNo) const
{
    const Result<int> open = openRowOf(designerNo);
    if (!open)
        return Result<bool>::failure(open.error());
    return *open > 0;
}

Result<Attendance::Outcome> Attendance::checkIn(qint64 designerNo, const QDateTime& moment)
{
    Transaction transaction(m_db);
    const Result<int> open = openRowIn(transaction, designerNo);
    if (!open)
        return Result<Outcome>::failure(open.error());
    // Returning here writes nothing and leaves the transaction uncommitted.
    if (*open > 0)
        return Outcome::AlreadyClockedIn;

    RowStore store(m_db);
    // The designer is read again to copy its Code into the new row.
    const Result<QVariantMap> designer = store.fetchOne(damdangTable(), QStringLiteral("No"), designerNo);
    if (!designer)
        return Result<Outcome>::failure(designer.error());
    const QDate day = moment.date();
    const Result<qint64> row
        = store.insert(worktimeTable(),
                       {
                           {QStringLiteral("Code"), designer->value(QStringLiteral("Code"))},
                           {QStringLiteral("Gdate"), FormatDay(day)},
                           {QStringLiteral("Gweek"), WeekdayLetter(day)},
                           {QStringLiteral("GMonth"), day.toString(QStringLiteral("yyMM"))},
                           {QStringLiteral("InTime"), momentText(moment)},
                           {QStringLiteral("OutTime"), QStringLiteral("")},
                       });
    if (!row)
        return Result<Outcome>::failure(row.error());
    // The new row id is narrowed to int to fit aKey.
    return pointAndCommit(transaction, designerNo, static_cast<int>(*row), Outcome::Recorded);
}

Result<Attendance::Outcome> Attendance::checkOut(qint64 designerNo, const QDateTime& moment)
{
    Transaction transaction(m_db);
    const Result<int> open = openRowIn(transaction, designerNo);
    if (!open)
        return Result<Outcome>::failure(open.error());
    if (*open <= 0)
        return Outcome::NotClockedIn;

    RowStore store(m_db);
    const Result<QVariantMap> row = store.fetchOne(worktimeTable(), QStringLiteral("Num"), *open);
    if (!row)
        return Result<Outcome>::failure(row.error());
    // If the Num is missing or InTime is unreadable, the parse gives an invalid moment.
    const QDateTime in
        = QDateTime::fromString(row->value(QStringLiteral("InTime")).toString().trimmed(), momentFormat);
    Outcome outcome = Outcome::NoCheckInTime;
    // In that case the row is left unchanged and the outcome stays NoCheckInTime, but aKey is
    // still reset below.
    if (!row->isEmpty() && in.isValid()) {
        // The minutes are stored both whole and as hours: 510 minutes give a Workhour of 8.5.
        const qint64 minutes = minutesBetween(in, moment);
        const Result<int> completed = store.update(worktimeTable(), QStringLiteral("Num"), *open,
                                                   {
                                                       {QStringLiteral("OutTime"), momentText(moment)},
                                                       {QStringLiteral("WorkTime"), double(minutes)},
                                                       {QStringLiteral("Workhour"), double(minutes) / 60.0},
                                                   });
        if (!completed)
            return Result<Outcome>::failure(completed.error());
        outcome = Outcome::Recorded;
    }
    // aKey becomes -1 after every check-out that gets this far, whichever outcome it has.
    return pointAndCommit(transaction, designerNo, -1, outcome);
}

Result<Attendance::Outcome> Attendance::recordMissingTime(qint64 designerNo, const QDateTime& moment)
{
    // The state is read outside any transaction. checkIn and checkOut read it again inside their
    // own, so a change in between yields AlreadyClockedIn or NotClockedIn instead of a second
    // write.
    const Result<bool> clockedIn = isClockedIn(designerNo);
    if (!clockedIn)
        return Result<Outcome>::failure(clockedIn.error());
    return *clockedIn ? checkOut(designerNo, moment) : checkIn(designerNo, moment);
}
