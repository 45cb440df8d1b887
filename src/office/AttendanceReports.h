#pragma once

#include "common/Result.h"
#include "output/ReportDocument.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <optional>

// The three printed attendance reports, built for a reference day. A
// report with no rows is std::nullopt: the screen says "정보가 없습니다.".
// Rows still open have no hours and add nothing to the sums.
class AttendanceReports
{
public:
    enum class Kind
    {
        DailySheet, // 당일 출퇴근 기록부
        PersonalSheet, // 개인 출퇴근 기록부
        MonthlyTotals, // 월간 근무시간 결산
    };

    // The month up to `day`: from the day after the same date a month
    // earlier to `day` (2005-09-11 to 2005-10-10 for 2005-10-10).
    static QDate periodStart(const QDate& day);

    AttendanceReports(QSqlDatabase db, const QDateTime& printedAt);

    // The personal sheet needs `designerName` (the exact name); the others ignore it.
    Result<std::optional<ReportDocument>> build(Kind kind, const QDate& day,
                                                const QString& designerName = {}) const;

private:
    Result<std::optional<ReportDocument>> dailySheet(const QDate& day) const;
    Result<std::optional<ReportDocument>> personalSheet(const QDate& day, const QString& name) const;
    Result<std::optional<ReportDocument>> monthlyTotals(const QDate& day) const;
    ReportDocument titled(const QString& title) const;

    QSqlDatabase m_db;
    QDateTime m_printedAt;
};
