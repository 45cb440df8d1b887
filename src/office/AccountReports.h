#pragma once

#include "common/Result.h"
#include "output/ReportDocument.h"

#include <QDateTime>
#include <QSqlDatabase>

// The three printouts of the account book for a period (both days
// included, "YYYY-MM-DD"), each headed by the time of printing.
class AccountReports
{
public:
    enum class Kind
    {
        CashBook, // 현금 출납부: every row with its stored balance, an approval box
        TitleTotals, // 계정별 합계: income and expenses per title code and name
        TitleLedger, // 계정별 원장: the rows of each existing title, grouped by code
    };

    AccountReports(QSqlDatabase db, QDateTime printedAt);

    Result<ReportDocument> build(Kind kind, const QString& fromDay, const QString& toDay) const;

    Result<ReportDocument> cashBook(const QString& fromDay, const QString& toDay) const;
    Result<ReportDocument> titleTotals(const QString& fromDay, const QString& toDay) const;
    // Rows whose code has no title (a deleted title, the "0000" summary rows
    // of period deletions) are left out.
    Result<ReportDocument> titleLedger(const QString& fromDay, const QString& toDay) const;

private:
    ReportDocument headed(const QString& title) const;

    QSqlDatabase m_db;
    QDateTime m_printedAt;
};
