#pragma once

#include "common/Result.h"

#include <QSqlDatabase>

class ResultModel;

// Packages sold, spent and outstanding in a period, one row for each kind
// (by name and unit): sold count and amount, what was spent (net of
// cancelled visits; an amount or a number of treatments), the money
// refunded, and at the period's last day the balance left and what it is
// worth at the price paid, the salon's liability.
class PackageReport
{
public:
    explicit PackageReport(QSqlDatabase db);

    // Fills `model` with the period's rows (days "YYYY-MM-DD", both included).
    Status fill(ResultModel& model, const QString& fromDay, const QString& toDay) const;

    // The liability on `day`: the sum of what every balance is worth.
    Result<double> liability(const QString& day) const;

private:
    QSqlDatabase m_db;
};
