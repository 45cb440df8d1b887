#pragma once

#include "CustomerPosting.h"
#include "PrepaidPackage.h"
#include "settings/SetupRow.h"

#include <QDate>
#include <QTime>
#include <memory>

class PackageRows;

// What the package sale dialog holds when OK is pressed.
struct PackageSaleEntry
{
    qint64 customerNo = 0; // the GoMast counter
    PackageKind kind;
    QDate date;
    QTime time;
    double price = 0; // what the customer paid, the kind's price unless changed
    QString payKind; // "현금", "신용카드", "기타"
    QString cardSa;
    QString damdang;
};

// Selling prepaid packages, refunding what is left of one and moving it to
// another customer. Each is one transaction: the sales row with its account
// book row and its customer, the package and its PkgUse row; all or none.
class PackageSales
{
public:
    explicit PackageSales(QSqlDatabase db);
    ~PackageSales();

    // The new package's counter. The sale is a Sales row like any sale
    // (points by the sale rates), booked in the account book as income.
    Result<qint64> sell(const PackageSaleEntry& entry, const SetupRow& setup);

    // Refunds the rest of an open package: its balance at the price paid,
    // as a negative sale (and an expense of the account book) paid out as
    // `payKind`. The result is the amount refunded.
    Result<double> refund(qint64 packageNo, const QDate& day, const QString& payKind);

    // Moves the rest of an open package to the customer with number
    // `toGono`: this one closes as "양도", the other gets a package of the
    // same kind with the balance, its share of the price and the same end.
    // The result is the new package's counter.
    Result<qint64> transfer(qint64 packageNo, const QString& toGono, const QDate& day);

    // The package with this counter, for a question before a refund or a transfer.
    Result<PrepaidPackage> find(qint64 packageNo);

    static QString saleName(const QString& kindName); // the Sangpum of the sale
    static QString refundName(const QString& kindName);

private:
    Result<qint64> sellOnce(const PackageSaleEntry& entry, const SetupRow& setup);
    Result<double> refundOnce(qint64 packageNo, const QDate& day, const QString& payKind);
    Result<qint64> transferOnce(qint64 packageNo, const QString& toGono, const QDate& day);
    Result<qint64> book(const QDate& day, const QString& title, const QString& text, double in, double out);

    QSqlDatabase m_db;
    CustomerPosting m_posting;
    std::unique_ptr<PackageRows> m_rows;
};
