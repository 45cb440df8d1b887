#pragma once

#include "CustomerPosting.h"
#include "FormulaLine.h"
#include "PrepaidPackage.h"
#include "settings/SetupRow.h"

#include <QDate>
#include <memory>

class PackageRows;

// What a package pays of a visit.
struct PackageCover
{
    double fromPackage = 0; // the part of the visit's amount the package pays
    double rest = 0; // paid another way in the same dialog
    double taken = 0; // what leaves the balance: that amount, or one treatment
};

// Visits paid from a prepaid package. The visit is stored as up to two rows
// of Inout: the part the package pays with the payment kind "정액권" (no
// points, and not added to the customer's sales total again, which counted
// the package when it was sold), and the rest, when the balance does not
// cover it all, with the kind chosen for it. Every analysis by payment
// kind and the takings kept by day thus see what came in which way.
class PackageSpending
{
public:
    explicit PackageSpending(QSqlDatabase db);
    ~PackageSpending();

    // The packages of a customer number that can still be spent, oldest first.
    Result<QList<PrepaidPackage>> openPackages(const QString& gono);

    // What `package` pays of a visit of `amount` on `day` in `category`
    // (menu item `hairStyle`): all of it when the balance allows, else the
    // balance; one treatment of a count package pays the whole visit.
    // Refused for an expired or closed package and for a count package of
    // another treatment.
    static Result<PackageCover> cover(const PrepaidPackage& package, double amount, const QDate& day,
                                      int category, const QString& hairStyle);

    struct Spent
    {
        qint64 packageVisitNo = 0; // the Inout row paid from the package
        qint64 restVisitNo = 0; // the Inout row of the rest; 0 when none
        PackageCover cover;
    };
    // Stores the visit `visitRow` (completed by the entry dialog: Pay is the
    // whole amount, paygubun the kind of any rest), the package's new
    // balance, the customer's totals and the visit's colour formula (with
    // the package's row) in one transaction.
    Result<Spent> spend(const QVariantMap& visitRow, qint64 customerNo, qint64 packageNo,
                        const SetupRow& setup, const QString& gLevel, const FormulaLines& formula = {});

    // Inside the transaction deleting visit row `visitNo`: gives its package
    // back what the visit took. Nothing for a visit not paid from a package.
    static Status giveBackWithin(const QSqlDatabase& db, qint64 visitNo, const QString& day);

    static QString expiredMessage(const QString& endDate);

private:
    Result<Spent> spendOnce(const QVariantMap& visitRow, qint64 customerNo, qint64 packageNo,
                            const SetupRow& setup, const QString& gLevel, const FormulaLines& formula);

    QSqlDatabase m_db;
    CustomerPosting m_posting;
    std::unique_ptr<PackageRows> m_rows;
};
