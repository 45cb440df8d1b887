/*
 * Reads the eighteen accrual rates from the one Setup row and looks them up by customer level and
 * payment kind. read() selects the columns fieldNames() names, in that order, and stores the first
 * row's values by position. So index i of m_rates holds the i-th name. slot() turns a level and a
 * kind into an index among the first nine, the treatments, and saleRate() adds nine to reach the
 * sales.
 */
#include "PointRates.h"

#include "data/SqlDialect.h"
#include "data/TableCatalogue.h"

#include <QSqlError>
#include <QSqlQuery>

QStringList PointRates::fieldNames()
{
    QStringList names;
    // The loops nest prefix, then level, then kind, so kind changes fastest: CashRate, CreditRate,
    // EtcRate, CashRate1 and so on, through SEtcRate2.
    for (const char* prefix : {"", "S"}) {
        for (const char* level : {"", "1", "2"}) {
            for (const char* kind : {"Cash", "Credit", "Etc"})
                names << QLatin1String(prefix) + QLatin1String(kind) + QStringLiteral("Rate")
                        + QLatin1String(level);
        }
    }
    return names;
}

Result<PointRates> PointRates::read(const QSqlDatabase& db)
{
    const TableDef& setup = TableCatalogue::get(QStringLiteral("Setup"));
    QStringList columns;
    for (const QString& name : fieldNames()) {
        const FieldDef* field = setup.field(name);
        if (!field)
            return Result<PointRates>::failure(QStringLiteral("Setup has no field %1").arg(name));
        columns << SqlDialect::quoted(field->name);
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2")
                        .arg(columns.join(QLatin1String(", ")), SqlDialect::quoted(setup.name))))
        return Result<PointRates>::failure(query.lastError().text());
    if (!query.next())
        return Result<PointRates>::failure(QStringLiteral("Setup has no row"));
    PointRates rates;
    for (int i = 0; i < int(rates.m_rates.size()); ++i)
        rates.m_rates[i] = query.value(i).toDouble();
    return rates;
}

int PointRates::slot(const QString& level, SalonPools::PayKind kind)
{
    // Any level other than VIP and 골드 counts as level 0. Example: 골드 with PayKind::Card gives 1 *
    // 3 + 1 = 4, the field CreditRate1, and saleRate() reads 13, which is SCreditRate1.
    const int levelIndex = level == QStringLiteral("VIP") ? 2 : level == QStringLiteral("골드") ? 1 : 0;
    return levelIndex * 3 + int(kind);
}

double PointRates::treatmentRate(const QString& level, SalonPools::PayKind kind) const
{
    return m_rates[slot(level, kind)];
}

double PointRates::saleRate(const QString& level, SalonPools::PayKind kind) const
{
    return m_rates[9 + slot(level, kind)];
}
