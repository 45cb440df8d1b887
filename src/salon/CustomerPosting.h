#pragma once

#include "common/Result.h"
#include "data/TableDef.h"

#include <QSqlDatabase>
#include <QVariantMap>
#include <functional>
#include <memory>

class RowStore;

// What a visit or sales row adds to its customer: amounts added to the
// totals, a category counter, the visit count and the last visit.
struct CustomerDelta
{
    double amount = 0;
    double points = 0;
    // 1 to 10: the category counter counts one more (or is cleared).
    int category = 0;
    bool clearsCategory = false;
    // "YYYY-MM-DD": a day other than the last visit counts one more visit,
    // and a later day (compared byte-wise) becomes the last visit.
    QString day;

    // The customer's changed fields after this delta, computed from a row
    // held in memory; the store computes the same in its UPDATE.
    QVariantMap changesFor(const QVariantMap& customer) const;
};

// Stores a visit or sales row together with the change it makes to its
// customer, in one transaction: both are written, or neither. On a shared
// store a transaction another counter's got in the way of is tried again.
class CustomerPosting
{
public:
    explicit CustomerPosting(QSqlDatabase db);
    ~CustomerPosting();

    // Rows that belong to the new row (its counter given), written in the
    // same transaction.
    using Details = std::function<Status(qint64 rowNo)>;

    // Inserts `row` into `table`, then adds `delta` to the GoMast row with
    // counter `customerNo`. The result is the new row's counter.
    Result<qint64> post(const TableDef& table, const QVariantMap& row, qint64 customerNo,
                        const CustomerDelta& delta, const Details& details = {});
    // The insert and the customer's change inside a transaction the caller
    // holds, for an operation that writes more rows with it.
    Result<qint64> postWithin(const TableDef& table, const QVariantMap& row, qint64 customerNo,
                              const CustomerDelta& delta);

    static QString missingCustomerMessage();
    static QString storeFailedMessage();

private:
    Result<qint64> postOnce(const TableDef& table, const QVariantMap& row, qint64 customerNo,
                            const CustomerDelta& delta, const Details& details);
    Result<int> addToCustomer(qint64 customerNo, const CustomerDelta& delta);
    int announced(int rows);

    QSqlDatabase m_db;
    // Held apart so that screens including this header never see the row store.
    std::unique_ptr<RowStore> m_store;
};
