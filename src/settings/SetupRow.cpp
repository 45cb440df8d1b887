/*
 * Maps the single row of the Setup table onto SetupRow's members. Three constant tables pair each
 * field name with a member pointer, so values() and fromValues() convert every field with one loop
 * per type. load() and save() hand those maps to SingleRowTable. The eighteen accrual rates are
 * reached by their position in their table, three per level.
 */
#include "SetupRow.h"

#include "ProgramFolders.h"
#include "SingleRowTable.h"
#include "common/Clock.h"
#include "data/TableCatalogue.h"

#include <array>

namespace {

const TableDef& setupTable()
{
    return TableCatalogue::get(QStringLiteral("Setup"));
}

// Pairs one column of Setup with the member that holds it. values() and fromValues() read and
// write only the members listed in the arrays below.
struct TextField
{
    const char* name;
    QString SetupRow::*member;
};

struct NumberField
{
    const char* name;
    int SetupRow::*member;
};

struct RateField
{
    const char* name;
    double SetupRow::*member;
};

constexpr std::array<TextField, 5> textFields{{
    {"Reader", &SetupRow::Reader},
    {"Port", &SetupRow::Port},
    {"BackupDate", &SetupRow::BackupDate},
    {"BackupPath", &SetupRow::BackupPath},
    {"Title", &SetupRow::Title},
}};

constexpr std::array<NumberField, 5> numberFields{{
    {"ReadStart", &SetupRow::ReadStart},
    {"ReadEnd", &SetupRow::ReadEnd},
    {"BirthChk", &SetupRow::BirthChk},
    {"BackupChk", &SetupRow::BackupChk},
    {"LunarCalc", &SetupRow::LunarCalc},
}};

// Treatments then sales; within each, the levels in order; within a level,
// cash, card, other. rateIndex() depends on this order.
constexpr std::array<RateField, 18> rateFields{{
    {"CashRate", &SetupRow::CashRate},
    {"CreditRate", &SetupRow::CreditRate},
    {"EtcRate", &SetupRow::EtcRate},
    {"CashRate1", &SetupRow::CashRate1},
    {"CreditRate1", &SetupRow::CreditRate1},
    {"EtcRate1", &SetupRow::EtcRate1},
    {"CashRate2", &SetupRow::CashRate2},
    {"CreditRate2", &SetupRow::CreditRate2},
    {"EtcRate2", &SetupRow::EtcRate2},
    {"SCashRate", &SetupRow::SCashRate},
    {"SCreditRate", &SetupRow::SCreditRate},
    {"SEtcRate", &SetupRow::SEtcRate},
    {"SCashRate1", &SetupRow::SCashRate1},
    {"SCreditRate1", &SetupRow::SCreditRate1},
    {"SEtcRate1", &SetupRow::SEtcRate1},
    {"SCashRate2", &SetupRow::SCashRate2},
    {"SCreditRate2", &SetupRow::SCreditRate2},
    {"SEtcRate2", &SetupRow::SEtcRate2},
}};

std::size_t rateIndex(bool sale, int level)
{
    // Levels outside 0..2 are clamped, so 5 reads the VIP rates and -1 reads level 0. Sale rates
    // start after the three treatment levels: sale level 1 gives (3 + 1) * 3 = 12, the index of
    // SCashRate1.
    const int clamped = qBound(0, level, SetupRow::levelCount - 1);
    return std::size_t((sale ? SetupRow::levelCount : 0) + clamped) * 3;
}

AccrualRates ratesAt(const SetupRow& row, std::size_t first)
{
    // Reads three consecutive entries in the order cash, credit, other, which matches the order
    // inside each level of rateFields.
    return {row.*rateFields[first].member, row.*rateFields[first + 1].member,
            row.*rateFields[first + 2].member};
}

void setRatesAt(SetupRow& row, std::size_t first, const AccrualRates& rates)
{
    row.*rateFields[first].member = rates.cash;
    row.*rateFields[first + 1].member = rates.credit;
    row.*rateFields[first + 2].member = rates.etc;
}

} // namespace

SetupRow SetupRow::defaults(const CreationContext& context)
{
    const QList<QVariantMap> rows = setupTable().defaultRows(context);
    // Takes the first default row of the table definition. A definition without one gives the
    // all-zero row.
    return rows.isEmpty() ? SetupRow() : fromValues(rows.first());
}

Result<SetupRow> SetupRow::load(QSqlDatabase db)
{
    const Result<QVariantMap> stored = SingleRowTable::first(std::move(db), setupTable());
    if (!stored)
        return Result<SetupRow>::failure(stored.error());
    // An empty map means the table has no row yet. The defaults come back with No 0, so a later
    // save() inserts the row.
    if (stored->isEmpty())
        return defaults(CreationContext{Clock::today(), ProgramFolders::programFolder()});
    SetupRow row = fromValues(*stored);
    // fromValues() never sets No, so the counter is copied here from the stored row.
    row.No = stored->value(QStringLiteral("No")).toLongLong();
    return row;
}

Result<qint64> SetupRow::save(QSqlDatabase db, const SetupRow& row)
{
    // values() leaves No out, so the counter is passed separately; that lets the store tell a new
    // row (0) from an existing one.
    return SingleRowTable::store(std::move(db), setupTable(), row.No, row.values());
}

QVariantMap SetupRow::values() const
{
    QVariantMap map;
    for (const TextField& f : textFields)
        map.insert(QLatin1String(f.name), this->*f.member);
    for (const NumberField& f : numberFields)
        map.insert(QLatin1String(f.name), this->*f.member);
    for (const RateField& f : rateFields)
        map.insert(QLatin1String(f.name), this->*f.member);
    return map;
}

SetupRow SetupRow::fromValues(const QVariantMap& values)
{
    SetupRow row;
    for (const TextField& f : textFields)
        row.*f.member = values.value(QLatin1String(f.name)).toString();
    for (const NumberField& f : numberFields)
        row.*f.member = values.value(QLatin1String(f.name)).toInt();
    for (const RateField& f : rateFields)
        row.*f.member = values.value(QLatin1String(f.name)).toDouble();
    return row;
}

AccrualRates SetupRow::treatmentRates(int level) const
{
    return ratesAt(*this, rateIndex(false, level));
}

AccrualRates SetupRow::saleRates(int level) const
{
    return ratesAt(*this, rateIndex(true, level));
}

void SetupRow::setTreatmentRates(int level, const AccrualRates& rates)
{
    setRatesAt(*this, rateIndex(false, level), rates);
}

void SetupRow::setSaleRates(int level, const AccrualRates& rates)
{
    setRatesAt(*this, rateIndex(true, level), rates);
}
