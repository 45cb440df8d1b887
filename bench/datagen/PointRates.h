#pragma once

#include "SalonPools.h"
#include "common/Result.h"

#include <QSqlDatabase>
#include <array>

// The accrual rates of the Setup row, in percent: for treatments and for
// product sales, by customer level and payment kind.
class PointRates
{
public:
    static Result<PointRates> read(const QSqlDatabase& db);

    double treatmentRate(const QString& level, SalonPools::PayKind kind) const;
    double saleRate(const QString& level, SalonPools::PayKind kind) const;

    // The names of the eighteen rate fields in the order the rates are kept:
    // treatments then sales, each "실버", "골드", "VIP", each cash, card, other.
    static QStringList fieldNames();

private:
    PointRates() = default;
    static int slot(const QString& level, SalonPools::PayKind kind);

    std::array<double, 18> m_rates{};
};
