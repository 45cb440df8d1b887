/*
 * Builds the on-screen texts for package kinds and sold packages. money rounds and groups a
 * number, and the other functions build on it.
 */
#include "PackageText.h"

#include "TreatmentCategories.h"

#include <QLocale>
#include <cmath>

namespace PackageText {

QString money(double value)
{
    // The English locale gives comma grouping whatever the system locale is. Rounding first gives
    // 19,999.6 → "20,000".
    return QLocale(QLocale::English).toString(std::round(value), 'f', 0);
}

QString kindSummary(const PackageKind& kind)
{
    QString what;
    if (kind.Unit == PackageUnits::count) {
        const TreatmentCategory* category = TreatmentCategories::byNumber(kind.CntFlag.toInt());
        // The category name is empty when the number is unknown. A Value of 10 reads "10회".
        what = QStringLiteral("%1%2 %3회")
                   .arg(category ? category->hairGubun : QString(),
                        kind.HairStyle.isEmpty() ? QString() : QStringLiteral(" ") + kind.HairStyle,
                        money(kind.Value));
    } else {
        what = money(kind.Value) + QStringLiteral("원 충전");
    }
    // Months of 0 or less reads as having no time limit.
    const QString validity
        = kind.Months > 0 ? QStringLiteral("%1개월").arg(kind.Months) : QStringLiteral("기간 제한 없음");
    return what + QStringLiteral(", ") + validity;
}

QString balance(const PrepaidPackage& package)
{
    // A count balance also goes through money, so a fractional count is shown rounded.
    return package.isCount() ? QStringLiteral("잔여 %1회").arg(money(package.Balance))
                             : QStringLiteral("잔액 %1원").arg(money(package.Balance));
}

QString line(const PrepaidPackage& package)
{
    QString text = package.KindName + QLatin1Char(' ') + balance(package);
    if (!package.EndDate.isEmpty())
        text += QStringLiteral(" (%1까지)").arg(package.EndDate);
    return text;
}

} // namespace PackageText
