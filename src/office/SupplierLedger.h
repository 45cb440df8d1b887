#pragma once

#include "LedgerEntry.h"
#include "common/Result.h"

#include <QSqlDatabase>

// The ledger of purchases (매입) and payments (결제) of the suppliers
// (table Import). Every change writes the ledger row and the supplier's
// balance `Pay` in one transaction, so that a balance is always its opening
// value plus the purchases minus the payments.
class SupplierLedger
{
public:
    static QString purchaseKind() { return QStringLiteral("매입"); }
    static QString paymentKind() { return QStringLiteral("결제"); }

    explicit SupplierLedger(QSqlDatabase db);

    // Stores a purchase with Sumpay = Danga × Qty and raises the balance by
    // it; the result is the row's Num.
    Result<qint64> recordPurchase(const LedgerEntry& entry);
    // Stores a payment of entry.Sumpay and lowers the balance by it.
    Result<qint64> recordPayment(const LedgerEntry& entry);
    // Deletes the row and takes it back from the balance: a purchase's
    // amount off, any other row's amount on again.
    Status remove(qint64 num);

private:
    Result<qint64> record(const LedgerEntry& entry, const QString& kind, double amount, double balanceChange);
    Result<qint64> recordOnce(const LedgerEntry& entry, const QString& kind, double amount,
                              double balanceChange);
    Status removeOnce(qint64 num);
    Status changeBalance(const QString& code, double change);

    QSqlDatabase m_db;
};
