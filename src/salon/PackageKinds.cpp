/*
 * Reads, checks and stores the kinds of prepaid package kept in the PkgKind table. list runs its
 * own forward-only SELECT, while find, save and remove each build a RowStore on the same
 * connection for that one call. save runs refusal first, so a row is written only when refusal
 * returns an empty string; endDate is a pure helper for the day a sold package stops. One field
 * map ties each column name to a PackageKind member, and list, find and save all go through it.
 */
#include "PackageKinds.h"

#include "TreatmentCategories.h"
#include "common/DateText.h"
#include "data/RowFields.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace {

const TableDef& kindTable()
{
    return TableCatalogue::get(QStringLiteral("PkgKind"));
}

// Built once on first use; the same map supplies the SELECT column list, turns rows into
// PackageKind and gives the values save writes.
const RowFields<PackageKind>& kindFields()
{
    static const RowFields<PackageKind> fields{
        {"Num", &PackageKind::Num},         {"KindName", &PackageKind::KindName},
        {"Unit", &PackageKind::Unit},       {"Price", &PackageKind::Price},
        {"Value", &PackageKind::Value},     {"Months", &PackageKind::Months},
        {"CntFlag", &PackageKind::CntFlag}, {"HairStyle", &PackageKind::HairStyle},
    };
    return fields;
}

QString missingKind(qint64 num)
{
    return QStringLiteral("정액권 종류를 찾을 수 없습니다. (%1)").arg(num);
}

} // namespace

PackageKinds::PackageKinds(QSqlDatabase db)
    : m_db(std::move(db))
{
}

Result<QList<PackageKind>> PackageKinds::list() const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // On an SQL error nothing is returned but the failure from StoreHealth::note.
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                        .arg(kindFields().columnList(), SqlDialect::quoted(kindTable().name),
                             SqlDialect::quoted(QStringLiteral("Num")))))
        return Result<QList<PackageKind>>::failure(StoreHealth::note(query.lastError()));
    QList<PackageKind> kinds;
    while (query.next())
        kinds << kindFields().fromQuery(query);
    return kinds;
}

Result<PackageKind> PackageKinds::find(qint64 num) const
{
    RowStore store(m_db);
    const Result<QVariantMap> row = store.fetchOne(kindTable(), QStringLiteral("Num"), num);
    if (!row)
        return Result<PackageKind>::failure(row.error());
    // fetchOne succeeds with an empty map when no row has this Num, which becomes the missingKind
    // message carrying the number.
    if (row->isEmpty())
        return Result<PackageKind>::failure(missingKind(num));
    PackageKind kind = kindFields().fromValues(*row);
    // The result always carries the number that was asked for.
    kind.Num = num;
    return kind;
}

QString PackageKinds::refusal(const PackageKind& kind)
{
    // Checks run in order and the first one that fails is returned; a count kind with Value 2.5
    // passes the Value check and is refused by the whole-number check.
    if (kind.KindName.trimmed().isEmpty())
        return QStringLiteral("정액권 이름을 입력하세요");
    if (kind.Unit != PackageUnits::amount && kind.Unit != PackageUnits::count)
        return QStringLiteral("구분을 선택하세요 (금액 또는 횟수)");
    if (kind.Price < 0)
        return QStringLiteral("판매가는 0 이상이어야 합니다");
    if (kind.Value <= 0)
        return kind.Unit == PackageUnits::count ? QStringLiteral("횟수는 1 이상이어야 합니다")
                                                : QStringLiteral("충전 금액은 0보다 커야 합니다");
    if (kind.Unit == PackageUnits::count && kind.Value != std::floor(kind.Value))
        return QStringLiteral("횟수는 정수로 입력하세요");
    if (kind.Months < 0 || kind.Months > 120)
        return QStringLiteral("유효기간은 0에서 120개월 사이로 입력하세요");
    // Only count kinds must name a treatment category; amount kinds skip this check.
    if (kind.Unit == PackageUnits::count && !TreatmentCategories::byNumber(kind.CntFlag.toInt()))
        return QStringLiteral("횟수권은 시술 분류를 선택하세요");
    return {};
}

// With 1 month from the 15th the result is the 14th of the next month; QDate::addMonths clamps to
// the month's last day, so from the 31st into a 30-day month it gives the 30th, then the 29th.
QString PackageKinds::endDate(const QDate& start, int months)
{
    // The last day on which it may be spent: a month after 1 March is 31 March.
    return months > 0 ? FormatDay(start.addMonths(months).addDays(-1)) : QString();
}

Result<qint64> PackageKinds::save(const PackageKind& kind)
{
    if (const QString refused = refusal(kind); !refused.isEmpty())
        return Result<qint64>::failure(refused);
    PackageKind stored = kind;
    // Amount kinds store no category or style even when the form still held one.
    if (stored.Unit == PackageUnits::amount) {
        stored.CntFlag.clear();
        stored.HairStyle.clear();
    }
    RowStore store(m_db);
    const QVariantMap values = kindFields().values(stored);
    // Num 0 means a new row, and the number the insert gives back is the result.
    if (stored.Num == 0)
        return store.insert(kindTable(), values);
    const Result<int> changed = store.update(kindTable(), QStringLiteral("Num"), stored.Num, values);
    if (!changed)
        return Result<qint64>::failure(changed.error());
    // The update matched no row, so the kind is reported as missing, not as saved.
    if (*changed == 0)
        return Result<qint64>::failure(missingKind(stored.Num));
    return stored.Num;
}

Status PackageKinds::remove(qint64 num)
{
    RowStore store(m_db);
    const Result<int> removed = store.remove(kindTable(), QStringLiteral("Num"), num);
    return removed ? Status::success() : removed.status();
}
