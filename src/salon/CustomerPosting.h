#pragma once

#include "common/Result.h"
#include "data/TableDef.h"

#include <QSqlDatabase>
#include <QVariantMap>
#include <functional>
#include <memory>

class RowStore;

// Stores a visit or sales row together with the change it makes to its
// customer, in one transaction: both are written, or neither.
class CustomerPosting
{
public:
    // Computes the customer's changed fields from the customer row as it is
    // stored at the moment of posting.
    using CustomerChange = std::function<QVariantMap(const QVariantMap& customer)>;

    explicit CustomerPosting(QSqlDatabase db);
    ~CustomerPosting();

    // Inserts `row` into `table`, then applies `change` to the GoMast row
    // with counter `customerNo`. The result is the new row's counter.
    Result<qint64> post(const TableDef& table, const QVariantMap& row, qint64 customerNo,
                        const CustomerChange& change);

    // The visit count and last visit after a visit on `dayText`
    // ("YYYY-MM-DD"): a day other than the last visit counts one more visit,
    // and a later day (compared byte-wise) becomes the last visit.
    static void countVisitDay(const QVariantMap& customer, const QString& dayText, QVariantMap& changes);

    static QString missingCustomerMessage();
    static QString storeFailedMessage();

private:
    QSqlDatabase m_db;
    // Held apart so that screens including this header never see the row store.
    std::unique_ptr<RowStore> m_store;
};
