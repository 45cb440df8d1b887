/*
 * Keeps the Import ledger and each Company balance Pay moving together. The public calls turn an
 * entry into an amount and a balance change, then record and remove hand a one-shot function to
 * withRetries. Each attempt opens its own Transaction, writes or deletes the Import row, adjusts
 * Pay through changeBalance and commits last. Any failure returns before commit.
 */
#include "SupplierLedger.h"

#include "common/DateText.h"
#include "data/RetriedTransaction.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreChanges.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const TableDef& importTable()
{
    return TableCatalogue::get(QStringLiteral("Import"));
}

} // namespace

SupplierLedger::SupplierLedger(QSqlDatabase db)
    : m_db(std::move(db))
{
}

// COALESCE treats a null Pay as 0 so the change still applies. If no row has the code, the
// supplier does not exist and the step fails.
Status SupplierLedger::changeBalance(const QString& code, double change)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + ? WHERE %3 = ?")
                      .arg(SqlDialect::quoted(QStringLiteral("Company")),
                           SqlDialect::quoted(QStringLiteral("Pay")),
                           SqlDialect::quoted(QStringLiteral("Code"))));
    query.addBindValue(change);
    query.addBindValue(code);
    if (!query.exec())
        return Status::failure(StoreHealth::note(query.lastError()));
    if (query.numRowsAffected() < 1)
        return Status::failure(QStringLiteral("매입처 %1이(가) 없습니다.").arg(code));
    // Reached only after the update changed at least one row.
    StoreChanges::written(m_db, {QStringLiteral("Company")});
    return Status::success();
}

Result<qint64> SupplierLedger::record(const LedgerEntry& entry, const QString& kind, double amount,
                                      double balanceChange)
{
    // Captures by reference; the arguments outlive the whole withRetries call.
    return withRetries(m_db, [&] { return recordOnce(entry, kind, amount, balanceChange); });
}

Result<qint64> SupplierLedger::recordOnce(const LedgerEntry& entry, const QString& kind, double amount,
                                          double balanceChange)
{
    // Each attempt builds its own transaction, so a repeated attempt starts a fresh one.
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return Result<qint64>::failure(transaction.commit().error());
    const Result<qint64> row = RowStore(m_db).insert(importTable(),
                                                     {
                                                         {QStringLiteral("Code"), entry.Code},
                                                         {QStringLiteral("GDate"), FormatDay(entry.GDate)},
                                                         {QStringLiteral("Gubun"), kind},
                                                         {QStringLiteral("Sangpum"), entry.Sangpum},
                                                         {QStringLiteral("Danga"), entry.Danga},
                                                         {QStringLiteral("Qty"), entry.Qty},
                                                         {QStringLiteral("Sumpay"), amount},
                                                         {QStringLiteral("bigo"), entry.bigo},
                                                     });
    if (!row)
        return row;
    // Runs inside the same transaction as the insert; a failure here returns before the insert is
    // committed.
    const Status balanced = changeBalance(entry.Code, balanceChange);
    if (!balanced)
        return Result<qint64>::failure(balanced.error());
    const Status committed = transaction.commit();
    if (!committed)
        return Result<qint64>::failure(committed.error());
    return row;
}

Result<qint64> SupplierLedger::recordPurchase(const LedgerEntry& entry)
{
    // entry.Sumpay is ignored: Danga 1500 and Qty 4 store Sumpay 6000 and raise Pay by 6000.
    const double amount = entry.Danga * entry.Qty;
    return record(entry, purchaseKind(), amount, amount);
}

Result<qint64> SupplierLedger::recordPayment(const LedgerEntry& entry)
{
    // Danga and Qty are cleared on a copy, so a payment row holds only its amount. Sumpay 20000
    // stores 20000 and lowers Pay by 20000.
    LedgerEntry payment = entry;
    payment.Danga = 0;
    payment.Qty = 0;
    return record(payment, paymentKind(), entry.Sumpay, -entry.Sumpay);
}

Status SupplierLedger::remove(qint64 num)
{
    return withRetries(m_db, [&] { return removeOnce(num); });
}

Status SupplierLedger::removeOnce(qint64 num)
{
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return transaction.commit();
    RowStore store(m_db);
    // The row is read inside the transaction, so the amount taken back is the amount of the row
    // that is deleted.
    const Result<QVariantMap> row = store.fetchOne(importTable(), QStringLiteral("Num"), num);
    if (!row)
        return row.status();
    if (row->isEmpty())
        return Status::failure(QStringLiteral("Import: row %1 does not exist").arg(num));
    const double amount = row->value(QStringLiteral("Sumpay")).toDouble();
    // Only a Gubun equal to purchaseKind after trimming counts as a purchase; every other kind is
    // treated as a payment.
    const bool purchase = row->value(QStringLiteral("Gubun")).toString().trimmed() == purchaseKind();
    // Undoes the row's effect: removing a 6000 purchase lowers Pay by 6000, and removing a 20000
    // payment raises it by 20000.
    const Status balanced
        = changeBalance(row->value(QStringLiteral("Code")).toString(), purchase ? -amount : amount);
    if (!balanced)
        return balanced;
    const Result<int> removed = store.remove(importTable(), QStringLiteral("Num"), num);
    if (!removed)
        return removed.status();
    return transaction.commit();
}
