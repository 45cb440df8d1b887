#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The nine analyses of the report screen, in the order of its kind list.
enum class AnalysisKind
{
    Customers = 0, // 고객 등록 현황
    Visits, // 기간 시술 현황
    Sales, // 기간 판매 현황
    Purchases, // 기간 매입 현황
    DesignerVisits, // 기간 디자이너 시술 현황
    CustomerVisitTotals, // 기간 고객별  시술 합계
    DailyTakings, // 일별 매출 현황
    MonthlyTakings, // 월별 매출 현황
    TreatmentTotals, // 시술별 매출 합계
};

namespace AnalysisKinds {

constexpr int count = 9;

std::optional<AnalysisKind> fromIndex(int index);
QString caption(AnalysisKind kind);
QStringList captions();

// Kinds that list rows: conditions and sorting apply.
bool listsRows(AnalysisKind kind);
// Kinds whose rows name customers: they hand a mailing list on.
bool hasMailingList(AnalysisKind kind);

// The settings section of the kind's grid layout: "A" and the caption.
QString layoutSection(AnalysisKind kind);
// The printed title: the caption, the period for the period kinds, the
// designer's visits for kind 4.
QString printTitle(AnalysisKind kind, const QString& start, const QString& end, const QString& designer);

} // namespace AnalysisKinds
