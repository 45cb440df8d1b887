/*
 * Builds the per-kind package report and the single liability figure from PkgUse rows joined to
 * their Package. Both queries use the worth expression and keep only rows on or before the last
 * day and packages whose Total is above 0. fill adds conditional sums limited to the period by
 * within(). Values are bound by position, so their order must follow the placeholders in the order
 * the statement text shows them.
 */
#include "PackageReport.h"

#include "PrepaidPackage.h"
#include "data/ResultModel.h"
#include "data/StoreHealth.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Each PkgUse row is signed as it moved its package's balance, so a
// balance on a day is the sum of its rows up to that day, and its worth the
// same sum at the package's price for one unit.
const char* const worth = "u.\"Amount\" * p.\"Price\" / p.\"Total\"";

// kinds is a placeholder list such as "?, ?" for two move kinds; each placeholder and the from-day
// placeholder are bound later in order.
QString within(const char* kinds)
{
    return QStringLiteral("u.\"Kind\" IN (%1) AND u.\"GDate\" >= ?").arg(QLatin1String(kinds));
}

} // namespace

PackageReport::PackageReport(QSqlDatabase db)
    : m_db(std::move(db))
{
}

Status PackageReport::fill(ResultModel& model, const QString& fromDay, const QString& toDay) const
{
    QSqlQuery query(m_db);
    // Left scrollable, unlike the forward-only reads elsewhere, because the query is handed to the
    // model.
    query.setForwardOnly(false);
    // Outstanding and Liability sum every row up to toDay, not only the period's, which gives the
    // balance at the last day. Spent negates spent and cancelled rows together: spent -3 and
    // cancelled +1 give 2. Refunded rows are negative, so their negated worth is positive money.
    query.prepare(QStringLiteral("SELECT p.\"KindName\", p.\"Unit\", "
                                 "SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS \"SoldCount\", "
                                 "SUM(CASE WHEN %1 THEN p.\"Price\" ELSE 0 END) AS \"SoldAmount\", "
                                 "SUM(CASE WHEN %2 THEN -u.\"Amount\" ELSE 0 END) AS \"Spent\", "
                                 "SUM(CASE WHEN %3 THEN -%4 ELSE 0 END) AS \"Refunded\", "
                                 "SUM(u.\"Amount\") AS \"Outstanding\", SUM(%4) AS \"Liability\" "
                                 "FROM \"PkgUse\" u JOIN \"Package\" p ON p.\"Num\" = u.\"PackageNo\" "
                                 "WHERE u.\"GDate\" <= ? AND p.\"Total\" > 0 "
                                 "GROUP BY p.\"KindName\", p.\"Unit\" ORDER BY p.\"KindName\", p.\"Unit\"")
                      .arg(within("?"), within("?, ?"), within("?"), QLatin1String(worth)));
    // Ten values: sold and fromDay twice, then spent, cancelled and fromDay, then refunded and
    // fromDay, and last toDay for the WHERE.
    for (const QVariant& value :
         QVariantList{PackageMoves::sold, fromDay, PackageMoves::sold, fromDay, PackageMoves::spent,
                      PackageMoves::cancelled, fromDay, PackageMoves::refunded, fromDay, toDay})
        query.addBindValue(value);
    if (const Status filled = model.fill(std::move(query)); !filled)
        return filled;
    // The eight captions follow the selected columns in order.
    const QStringList captions{"정액권 종류", "구분",   "판매 건수",   "판매 금액",
                               "사용",        "환불액", "미사용 잔액", "미사용 금액"};
    for (int column = 0; column < captions.size(); ++column)
        model.setHeaderData(column, Qt::Horizontal, captions.at(column));
    return Status::success();
}

Result<double> PackageReport::liability(const QString& day) const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT SUM(%1) FROM \"PkgUse\" u JOIN \"Package\" p ON p.\"Num\" = "
                                 "u.\"PackageNo\" WHERE u.\"GDate\" <= ? AND p.\"Total\" > 0")
                      .arg(QLatin1String(worth)));
    query.addBindValue(day);
    if (!query.exec() || !query.next())
        return Result<double>::failure(StoreHealth::note(query.lastError()));
    return query.value(0).toDouble();
}
