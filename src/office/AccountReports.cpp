/*
 * Builds the three period printouts of the account book from the Account and Gaejung tables. Each
 * builder runs one prepared query through runPeriod, with the first and last day bound as
 * parameters, and passes any query error on as a failure. Otherwise it fills a ReportDocument that
 * carries the title and the stored print time. It adds one detail line per result row and summary
 * lines from AccountTotals. build only chooses the builder.
 */
#include "AccountReports.h"

#include "AccountRow.h"
#include "PrintedReport.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "output/NumberMask.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString moneyMask = QStringLiteral(",0;-,0");
// Group sums: a zero sum is written as nothing.
const QString subtotalMask = QStringLiteral("###,###");

QString money(double value)
{
    return NumberMask::format(value, moneyMask);
}

ReportColumn left(const char* caption)
{
    return {QString::fromUtf8(caption), Qt::AlignLeft};
}

ReportColumn right(const char* caption)
{
    return {QString::fromUtf8(caption), Qt::AlignRight};
}

// Runs a period query whose two parameters are the first and last day.
Status runPeriod(QSqlQuery& query, const QString& statement, const QString& fromDay, const QString& toDay)
{
    // Forward-only suits the builders, which read each result once in order with next().
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return Status::failure(StoreHealth::note(query.lastError()));
    // Positional binding fills the placeholders in order, so every statement must put the lower
    // bound on GDate before the upper bound.
    query.addBindValue(fromDay);
    query.addBindValue(toDay);
    if (!query.exec())
        return Status::failure(StoreHealth::note(query.lastError()));
    return Status::success();
}

} // namespace

// The print time is stored once, so every document built by one instance shows the same moment.
AccountReports::AccountReports(QSqlDatabase db, QDateTime printedAt)
    : m_db(std::move(db))
    , m_printedAt(std::move(printedAt))
{
}

Result<ReportDocument> AccountReports::build(Kind kind, const QString& fromDay, const QString& toDay) const
{
    switch (kind) {
    case Kind::CashBook:
        return cashBook(fromDay, toDay);
    case Kind::TitleTotals:
        return titleTotals(fromDay, toDay);
    case Kind::TitleLedger:
        // Breaking to the return below means a Kind value outside the enum also yields the ledger.
        break;
    }
    return titleLedger(fromDay, toDay);
}

ReportDocument AccountReports::headed(const QString& title) const
{
    return PrintedReport::titled(title, m_printedAt);
}

Result<ReportDocument> AccountReports::cashBook(const QString& fromDay, const QString& toDay) const
{
    QSqlQuery query(m_db);
    // GDate is both the filter and the first sort key; Num breaks ties, so rows of one day come in
    // entry order.
    const Status ran = runPeriod(query,
                                 QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8 FROM %9 "
                                                "WHERE %2 >= ? AND %2 <= ? ORDER BY %2, %1")
                                     .arg(SqlDialect::quoted("Num"), SqlDialect::quoted("GDate"),
                                          SqlDialect::quoted("GaejungCode"),
                                          SqlDialect::quoted("GaejungName"), SqlDialect::quoted("InOutText"),
                                          SqlDialect::quoted("Inpay"), SqlDialect::quoted("Outpay"),
                                          SqlDialect::quoted("Janpay"), SqlDialect::quoted("Account")),
                                 fromDay, toDay);
    if (!ran)
        return Result<ReportDocument>::failure(ran.error());

    ReportDocument document = headed(QStringLiteral("현 금   출 납 부"));
    document.setApprovalBox(
        {QStringLiteral("담당"), QStringLiteral("과장"), QStringLiteral("부장"), QStringLiteral("사장")},
        QStringLiteral("결재"));
    document.setColumns({left("년월일"), left("계정코드"), left("계정명"), left("내용"), right("수입"),
                         right("지출"), right("잔금")});
    AccountTotals sums;
    while (query.next()) {
        // Value indexes follow the SELECT list: 1 to 4 are day, code, name and text; 5 to 7 are
        // Inpay, Outpay and Janpay. Num at 0 is read only for the ordering.
        sums.add(query.value(5).toDouble(), query.value(6).toDouble());
        // The balance column prints the stored Janpay as it is, not a balance summed over the
        // period.
        document.addDetail({query.value(1).toString(), query.value(2).toString(), query.value(3).toString(),
                            query.value(4).toString(), money(query.value(5).toDouble()),
                            money(query.value(6).toDouble()), money(query.value(7).toDouble())});
    }
    const QString none;
    // Each of the three summary lines puts its label in the text column and its value under its
    // own amount column. For example, income 500000 and expense 320000 give a remaining sum of
    // 180000.
    document.addSummary({QStringLiteral("총 %1 건").arg(sums.rows), none, none, QStringLiteral("수입합계:"),
                         money(sums.income), none, none});
    document.addSummary({none, none, none, QStringLiteral("지출합계:"), none, money(sums.expense), none});
    document.addSummary(
        {none, none, none, QStringLiteral("잔금합계:"), none, none, money(sums.difference())});
    return document;
}

Result<ReportDocument> AccountReports::titleTotals(const QString& fromDay, const QString& toDay) const
{
    QSqlQuery query(m_db);
    // Grouping by both code and name means a code booked under two names gives two lines.
    const Status ran
        = runPeriod(query,
                    QStringLiteral("SELECT %1, %2, SUM(%3), SUM(%4) FROM %5 "
                                   "WHERE %6 >= ? AND %6 <= ? GROUP BY %1, %2 ORDER BY %1, %2")
                        .arg(SqlDialect::quoted("GaejungCode"), SqlDialect::quoted("GaejungName"),
                             SqlDialect::quoted("Inpay"), SqlDialect::quoted("Outpay"),
                             SqlDialect::quoted("Account"), SqlDialect::quoted("GDate")),
                    fromDay, toDay);
    if (!ran)
        return Result<ReportDocument>::failure(ran.error());

    ReportDocument document = headed(QStringLiteral("계정별 합계"));
    document.setColumns(
        {left("계정코드"), left("계정명"), right("수입금액"), right("지출금액"), right("잔여금액")});
    AccountTotals sums;
    while (query.next()) {
        const double in = query.value(2).toDouble();
        const double out = query.value(3).toDouble();
        sums.add(in, out);
        // The remaining amount of a line is in minus out: 100000 and 30000 give 70000.
        document.addDetail(
            {query.value(0).toString(), query.value(1).toString(), money(in), money(out), money(in - out)});
    }
    // Here rows counts the printed group lines, not the account rows behind them.
    document.addSummary({QStringLiteral("총 %1 건입니다.").arg(sums.rows), QString(), money(sums.income),
                         money(sums.expense), money(sums.difference())});
    return document;
}

Result<ReportDocument> AccountReports::titleLedger(const QString& fromDay, const QString& toDay) const
{
    QSqlQuery query(m_db);
    // The inner join drops account rows whose code has no title. Ordering by code first keeps each
    // code's rows together, which the grouping loop below depends on.
    const Status ran = runPeriod(
        query,
        QStringLiteral("SELECT G.%1, G.%2, A.%3, A.%4, A.%5, A.%6 FROM %7 G INNER JOIN %8 A ON G.%1 = A.%1 "
                       "WHERE A.%3 >= ? AND A.%3 <= ? ORDER BY G.%1, A.%3, A.%9")
            .arg(SqlDialect::quoted("GaejungCode"), SqlDialect::quoted("GaejungName"),
                 SqlDialect::quoted("GDate"), SqlDialect::quoted("InOutText"), SqlDialect::quoted("Inpay"),
                 SqlDialect::quoted("Outpay"), SqlDialect::quoted("Gaejung"), SqlDialect::quoted("Account"),
                 SqlDialect::quoted("Num")),
        fromDay, toDay);
    if (!ran)
        return Result<ReportDocument>::failure(ran.error());

    ReportDocument document = headed(QStringLiteral("계정별 원장"));
    // The heading repeats on every page because a ledger can run over several pages.
    document.setHeadingOnEveryPage(true);
    document.setColumns({right("번호"), left("일자"), left("내용"), right("수입"), right("지출")});

    AccountTotals group;
    AccountTotals all;
    QString code;
    // Writes the count and sums of the group that is open at the time; it must run before group is
    // reset.
    const auto closeGroup = [&document, &group] {
        document.addGroupFooter(
            {QStringLiteral("소계"), QStringLiteral(" 총 %1 건 입니다.").arg(group.rows), QString(),
             QStringLiteral("수입소계 ") + NumberMask::format(group.income, subtotalMask),
             QStringLiteral("지출소계 ") + NumberMask::format(group.expense, subtotalMask)});
    };
    while (query.next()) {
        const QString rowCode = query.value(0).toString();
        // Checking all.rows catches the first row even when its code equals the initially empty
        // code.
        if (all.rows == 0 || rowCode != code) {
            // Only a group that was actually opened gets a footer, so there is none before the
            // first group.
            if (all.rows > 0)
                closeGroup();
            code = rowCode;
            group = AccountTotals();
            document.addGroupHeader(
                QStringLiteral("계정코드: %1    계정명: %2").arg(code, query.value(1).toString()));
        }
        const double in = query.value(4).toDouble();
        const double out = query.value(5).toDouble();
        group.add(in, out);
        all.add(in, out);
        // The number column counts within the group: it restarts at 1 for each new code.
        document.addDetail({QString::number(group.rows), query.value(2).toString(), query.value(3).toString(),
                            money(in), money(out)});
    }
    // With an empty result no group was opened, but the grand total below is still added, showing
    // 0.
    if (all.rows > 0)
        closeGroup();
    document.addSummary({QStringLiteral("총계"), QStringLiteral("총 %1 건 입니다.").arg(all.rows), QString(),
                         QStringLiteral("수입합계 ") + money(all.income),
                         QStringLiteral("지출합계 ") + money(all.expense)});
    return document;
}
