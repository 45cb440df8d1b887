/*
 * Maps StoreInfo to and from the single row of the catalogue table User. A fixed table pairs field
 * names with member pointers and drives both directions, so values and fromValues cover the same
 * eleven text fields. The counter No is handled apart by load and save, which go through
 * SingleRowTable.
 */
#include "StoreInfo.h"

#include "SingleRowTable.h"
#include "data/TableCatalogue.h"

#include <array>

namespace {

const TableDef& userTable()
{
    return TableCatalogue::get(QStringLiteral("User"));
}

struct TextField
{
    const char* name;
    QString StoreInfo::*member;
};

// Adding a text member needs an entry here and a matching array size, or values and fromValues
// skip it.
constexpr std::array<TextField, 11> fields{{
    {"Sangho", &StoreInfo::Sangho},
    {"SaNo", &StoreInfo::SaNo},
    {"Uptae", &StoreInfo::Uptae},
    {"Jongmok", &StoreInfo::Jongmok},
    {"Name", &StoreInfo::Name},
    {"Post", &StoreInfo::Post},
    {"Juso1", &StoreInfo::Juso1},
    {"Juso2", &StoreInfo::Juso2},
    {"Juso", &StoreInfo::Juso},
    {"Tel", &StoreInfo::Tel},
    {"Fax", &StoreInfo::Fax},
}};

} // namespace

Result<StoreInfo> StoreInfo::load(QSqlDatabase db)
{
    const Result<QVariantMap> stored = SingleRowTable::first(std::move(db), userTable());
    if (!stored)
        return Result<StoreInfo>::failure(stored.error());
    StoreInfo info = fromValues(*stored);
    // An empty table gives an empty map, so No reads as 0 and the next save inserts a row.
    info.No = stored->value(QStringLiteral("No")).toLongLong();
    return info;
}

Result<qint64> StoreInfo::save(QSqlDatabase db, const StoreInfo& info)
{
    return SingleRowTable::store(std::move(db), userTable(), info.No, info.values());
}

QVariantMap StoreInfo::values() const
{
    QVariantMap map;
    for (const TextField& f : fields)
        map.insert(QLatin1String(f.name), this->*f.member);
    return map;
}

StoreInfo StoreInfo::fromValues(const QVariantMap& values)
{
    StoreInfo info;
    for (const TextField& f : fields)
        info.*f.member = values.value(QLatin1String(f.name)).toString();
    return info;
}
