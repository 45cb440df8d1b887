/*
 * Maps the report screen's kind list to AnalysisKind values. From a kind it derives the caption,
 * whether the kind lists rows or has a mailing list, its layout settings section and its printed
 * title. Captions are looked up by the enum's value, so the list must keep the enum's order.
 */
#include "AnalysisKind.h"

namespace AnalysisKinds {

std::optional<AnalysisKind> fromIndex(int index)
{
    // Indexes outside 0 to count - 1 give no kind.
    if (index < 0 || index >= count)
        return std::nullopt;
    return static_cast<AnalysisKind>(index);
}

QStringList captions()
{
    return {QStringLiteral("고객 등록 현황"),          QStringLiteral("기간 시술 현황"),
            QStringLiteral("기간 판매 현황"),          QStringLiteral("기간 매입 현황"),
            QStringLiteral("기간 디자이너 시술 현황"), QStringLiteral("기간 고객별  시술 합계"),
            QStringLiteral("일별 매출 현황"),          QStringLiteral("월별 매출 현황"),
            QStringLiteral("시술별 매출 합계")};
}

QString caption(AnalysisKind kind)
{
    return captions().at(static_cast<int>(kind));
}

bool listsRows(AnalysisKind kind)
{
    // This relies on the enum order: Customers through DesignerVisits (0 to 4) list rows, and
    // every kind after them adds up totals.
    return static_cast<int>(kind) <= static_cast<int>(AnalysisKind::DesignerVisits);
}

bool hasMailingList(AnalysisKind kind)
{
    return kind == AnalysisKind::Customers || kind == AnalysisKind::Visits || kind == AnalysisKind::Sales
        || kind == AnalysisKind::DesignerVisits;
}

QString layoutSection(AnalysisKind kind)
{
    return QLatin1Char('A') + caption(kind);
}

QString printTitle(AnalysisKind kind, const QString& start, const QString& end, const QString& designer)
{
    // Start a and end b give "[a~b]"; Customers is the one kind printed without a period.
    const QString period = QStringLiteral("[%1~%2]").arg(start, end);
    switch (kind) {
    case AnalysisKind::Customers:
        return caption(kind);
    case AnalysisKind::DesignerVisits:
        return designer + QStringLiteral("의 시술 내역 ") + period;
    default:
        return caption(kind) + period;
    }
}

} // namespace AnalysisKinds
