#pragma once

#include "Supplier.h"
#include "common/Result.h"

#include <QSqlDatabase>

// The suppliers of goods (table Company) with their unpaid balances. The
// ledger of a supplier (table Import, by Code) is kept by SupplierLedger.
class Suppliers
{
public:
    explicit Suppliers(QSqlDatabase db);

    // A supplier that is not stored yet: the next four-digit code, balance
    // 0. Fails once "9999" is taken.
    Result<Supplier> newSupplier() const;

    // The supplier with this entry number; fails when there is none.
    Result<Supplier> find(qint64 num) const;

    // Stores the supplier as typed, its balance too: a new row when Num is
    // 0 (the result is its Num), otherwise the row with that Num.
    Result<qint64> save(const Supplier& supplier);

    // Deletes the supplier and its whole ledger in one transaction.
    Status remove(qint64 num);

private:
    QSqlDatabase m_db;
};
