#pragma once

#include "ArchiveProgress.h"
#include "common/Result.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

// A customer whose sales total or point balance is not what its visit and
// sale rows make of it.
struct TotalsDisagreement
{
    qint64 customerNo = 0; // the row's counter
    QString number; // Gono
    QString name;
    double storedAmount = 0;
    double rowsAmount = 0;
    double storedPoint = 0;
    double rowsPoint = 0;
};

struct StoreCheckReport
{
    QStringList integrityProblems; // SQLite's own check; empty when it passed
    QStringList duplicateNumbers; // customer numbers held by more than one customer
    QList<TotalsDisagreement> totals;
    qint64 customers = 0;

    bool allAgree() const
    {
        return integrityProblems.isEmpty() && duplicateNumbers.isEmpty() && totals.isEmpty();
    }
};

// The store's health as the administrator checks it after a power cut: the
// database file's integrity, the unique customer numbers, and every
// customer's sales total (Amount) and point balance (Point) against the
// visit and sale rows, as recording and deleting them keep them.
namespace StoreCheck {

// A failure only when the store cannot be read at all.
Result<StoreCheckReport> run(QSqlDatabase db);

// Sets the totals of the given customers to what their rows make of them, in
// one transaction that reads the rows as they are at that moment; a stop
// before the commit leaves every customer as it was. The result is the
// number of customers changed.
Result<int> repairTotals(QSqlDatabase db, const QList<TotalsDisagreement>& customers,
                         const StopRequest& stop = {});

} // namespace StoreCheck
