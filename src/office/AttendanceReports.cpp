/*
 * Builds the three attendance reports from the Worktime and Damdang tables for a reference day.
 * build picks one of three private builders by Kind. Each builder starts from titled(), which
 * stamps the title and the stored printing moment, then sets its columns and streams query rows
 * through eachRow into detail rows. finished turns the row count into the result: a query failure
 * stays a failure, zero rows become an empty optional even when a summary row was already added,
 * and any other count yields the document. The personal and monthly reports cover periodStart(day)
 * through day.
 */
#include "AttendanceReports.h"

#include "PrintedReport.h"
#include "common/DateText.h"
#include "data/StoreHealth.h"
#include "output/NumberMask.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>

namespace {

// Mask for the hours of a single detail row; hoursText applies it only to non-null values.
const QString hoursMask = QStringLiteral(",0.00");
// Two-section mask used for the monthly per-designer sums and the grand totals.
const QString totalMask = QStringLiteral(",0.00;-,0.00");

// The hours of a row; an open row has none and shows nothing.
QString hoursText(const QVariant& hours, const QString& mask)
{
    return hours.isNull() ? QString() : NumberMask::format(hours.toDouble(), mask);
}

using Rows = std::function<void(const QSqlQuery&)>;

// Runs the query with the values bound in order and hands each row on;
// the result is the number of rows.
Result<int> eachRow(const QSqlDatabase& db, const QString& statement, const QVariantList& bound,
                    const Rows& take)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // A failed prepare or exec gives a failure carrying the text StoreHealth::note returns for the
    // driver error, and take is never called.
    if (!query.prepare(statement))
        return Result<int>::failure(StoreHealth::note(query.lastError()));
    // Values bind by position, so their order must match the ? marks in the statement.
    for (const QVariant& value : bound)
        query.addBindValue(value);
    if (!query.exec())
        return Result<int>::failure(StoreHealth::note(query.lastError()));
    // Counts every row handed to take; finished relies on this count to tell an empty report.
    int rows = 0;
    while (query.next()) {
        take(query);
        ++rows;
    }
    return rows;
}

using Report = Result<std::optional<ReportDocument>>;

// Zero rows give std::nullopt rather than a document, so a report whose query matched nothing
// never comes back with only its heading or summary.
Report finished(const Result<int>& rows, const ReportDocument& document)
{
    if (!rows)
        return Report::failure(rows.error());
    if (*rows == 0)
        return std::optional<ReportDocument>();
    return std::optional<ReportDocument>(document);
}

} // namespace

// QDate::addMonths keeps the day of month where it can and otherwise uses the last day of the
// target month. For example, 2005-10-10 gives 2005-09-10 and then 2005-09-11, and 2005-03-31 gives
// 2005-02-28 and then 2005-03-01.
QDate AttendanceReports::periodStart(const QDate& day)
{
    return day.addMonths(-1).addDays(1);
}

// printedAt is kept so every report built by this object shows the same printing moment.
AttendanceReports::AttendanceReports(QSqlDatabase db, const QDateTime& printedAt)
    : m_db(std::move(db))
    , m_printedAt(printedAt)
{
}

Result<std::optional<ReportDocument>> AttendanceReports::build(Kind kind, const QDate& day,
                                                               const QString& designerName) const
{
    switch (kind) {
    case Kind::DailySheet:
        return dailySheet(day);
    case Kind::PersonalSheet:
        return personalSheet(day, designerName);
    case Kind::MonthlyTotals:
        return monthlyTotals(day);
    }
    // Reached only for a Kind value outside the three enumerators, such as one cast from an
    // integer.
    return Report::failure(QStringLiteral("unknown report"));
}

ReportDocument AttendanceReports::titled(const QString& title) const
{
    return PrintedReport::titled(title, m_printedAt);
}

// Lists every attendance row of the single day, earliest clock-in first. The rows are joined to
// Damdang by Code, so a row whose code has no designer is left out.
Result<std::optional<ReportDocument>> AttendanceReports::dailySheet(const QDate& day) const
{
    ReportDocument document = titled(QStringLiteral("출 퇴 근   기 록 부"));
    document.setApprovalBox({QStringLiteral("담당"), QStringLiteral("원장")}, QStringLiteral("결재"));
    document.setColumns({{QStringLiteral("사원번호")},
                         {QStringLiteral("사원성명")},
                         {QStringLiteral("출근시간")},
                         {QStringLiteral("퇴근시간")},
                         {QStringLiteral("근무시간"), Qt::AlignRight}});
    const Result<int> rows = eachRow(
        m_db,
        QStringLiteral("SELECT W.\"Code\", D.\"Name\", W.\"InTime\", W.\"OutTime\", W.\"Workhour\" "
                       "FROM \"Worktime\" W, \"Damdang\" D WHERE W.\"Code\" = D.\"Code\" AND W.\"Gdate\" = ? "
                       "ORDER BY W.\"InTime\""),
        {FormatDay(day)}, [&document](const QSqlQuery& q) {
            // Columns 0 to 4 follow the SELECT list; an open row's null Workhour prints as an
            // empty cell.
            document.addDetail({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString(), hoursText(q.value(4), hoursMask)});
        });
    return finished(rows, document);
}

Result<std::optional<ReportDocument>> AttendanceReports::personalSheet(const QDate& day,
                                                                       const QString& name) const
{
    // Both ends are inclusive: for 2005-10-10 the query covers 2005-09-11 through 2005-10-10.
    const QString start = FormatDay(periodStart(day));
    const QString end = FormatDay(day);
    ReportDocument document
        = titled(QStringLiteral("%1 출퇴근 기록부[%2~%3]").arg(name.trimmed(), start, end));
    document.setColumns({{QStringLiteral("월일")},
                         {QStringLiteral("요일")},
                         {QStringLiteral("출근시간")},
                         {QStringLiteral("퇴근시간")},
                         {QStringLiteral("근무시간"), Qt::AlignRight}});
    double total = 0;
    const Result<int> rows = eachRow(
        m_db,
        QStringLiteral("SELECT W.\"Gdate\", W.\"Gweek\", W.\"InTime\", W.\"OutTime\", W.\"Workhour\" "
                       "FROM \"Worktime\" W, \"Damdang\" D WHERE W.\"Code\" = D.\"Code\" "
                       "AND W.\"Gdate\" >= ? AND W.\"Gdate\" <= ? AND D.\"Name\" = ? ORDER BY W.\"InTime\""),
        {start, end, name}, [&document, &total](const QSqlQuery& q) {
            document.addDetail({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString(), hoursText(q.value(4), hoursMask)});
            // A null Workhour converts to 0, so open rows add nothing to the total.
            total += q.value(4).toDouble();
        });
    // The summary is added even when no rows came; finished discards the document in that case.
    document.addSummary(
        {QStringLiteral("합계"), QString(), QString(), QString(), NumberMask::format(total, hoursMask)});
    return finished(rows, document);
}

Result<std::optional<ReportDocument>> AttendanceReports::monthlyTotals(const QDate& day) const
{
    const QString start = FormatDay(periodStart(day));
    const QString end = FormatDay(day);
    ReportDocument document = titled(QStringLiteral("월 근무 합계표[%1~%2]").arg(start, end));
    document.setColumns({{QStringLiteral("사원번호"), Qt::AlignLeft, 25},
                         {QStringLiteral("사원성명"), Qt::AlignLeft, 40},
                         {QStringLiteral("근무시간"), Qt::AlignRight, 30},
                         {QStringLiteral("메모"), Qt::AlignLeft, 95}});
    double total = 0;
    const Result<int> rows
        = eachRow(m_db,
                  QStringLiteral("SELECT W.\"Code\", D.\"Name\", SUM(W.\"Workhour\") AS Totalwork "
                                 "FROM \"Worktime\" W, \"Damdang\" D WHERE W.\"Code\" = D.\"Code\" "
                                 "AND W.\"Gdate\" >= ? AND W.\"Gdate\" <= ? GROUP BY W.\"Code\", D.\"Name\" "
                                 "ORDER BY W.\"Code\""),
                  {start, end}, [&document, &total](const QSqlQuery& q) {
                      const double hours = q.value(2).toDouble();
                      document.addDetail({q.value(0).toString(), q.value(1).toString(),
                                          NumberMask::format(hours, totalMask), QString()});
                      total += hours;
                  });
    document.addSummary(
        {QStringLiteral("합 계"), QString(), NumberMask::format(total, totalMask), QString()});
    return finished(rows, document);
}
