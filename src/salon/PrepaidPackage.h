#pragma once

#include <QString>

// Prepaid packages: the kinds the salon sells (PkgKind), the packages sold
// (Package) and every change of their balances (PkgUse).
namespace PackageUnits {
inline const QString amount = QStringLiteral("금액"); // money to spend
inline const QString count = QStringLiteral("횟수"); // treatments of one category or menu item
} // namespace PackageUnits

namespace PackageStates {
inline const QString open = QStringLiteral("사용");
inline const QString refunded = QStringLiteral("환불");
inline const QString transferred = QStringLiteral("양도");
} // namespace PackageStates

// The kinds of PkgUse rows; Amount is signed as the row moved the balance.
namespace PackageMoves {
inline const QString sold = QStringLiteral("판매");
inline const QString spent = QStringLiteral("사용");
inline const QString cancelled = QStringLiteral("취소"); // a cancelled visit's use given back
inline const QString refunded = QStringLiteral("환불");
inline const QString transferredOut = QStringLiteral("양도");
inline const QString transferredIn = QStringLiteral("양수");
} // namespace PackageMoves

// A row of PkgKind.
struct PackageKind
{
    qint64 Num = 0; // 0 for a kind not stored yet
    QString KindName;
    QString Unit; // PackageUnits
    double Price = 0; // what the customer pays
    double Value = 0; // the amount or the number of treatments it holds
    int Months = 0; // valid this many months from the sale; 0: no end
    QString CntFlag; // a count kind: its treatment category, "1" ... "10"
    QString HairStyle; // a count kind for one menu item only; empty: the whole category
};

// A row of Package.
struct PrepaidPackage
{
    qint64 Num = 0;
    QString Gono;
    QString Name;
    qint64 KindNo = 0;
    QString KindName;
    QString Unit;
    double Price = 0;
    double Total = 0;
    double Balance = 0;
    QString StartDate;
    QString EndDate; // empty: no end
    QString CntFlag;
    QString HairStyle;
    QString State;
    qint64 SaleNo = 0;

    bool isCount() const { return Unit == PackageUnits::count; }
    // What the balance is worth in money at the price paid: what a refund
    // gives back and what the salon still owes.
    double balanceValue() const { return Total > 0 ? Balance * Price / Total : 0; }
};
