/*
 * Inserts a visit or sales row and adds its amounts, points, category counter, visit count and
 * last visit to the GoMast customer row. The customer change is a single UPDATE that does the
 * additions in SQL, run either as a prepared Postgres statement or as a cached QSqlQuery. post
 * wraps the insert, the update and any detail rows in a transaction run through withRetries, while
 * postWithin leaves the transaction to the caller. changesFor computes the same changes from a
 * customer row held in memory.
 */
#include "CustomerPosting.h"

#include "data/PgStatement.h"
#include "data/PreparedStatements.h"
#include "data/RetriedTransaction.h"
#include "data/RowStore.h"
#include "data/StoreChanges.h"
#include "data/StoreHealth.h"
#include "data/Transaction.h"

#include <QSqlQuery>

namespace {

// The additions happen in the UPDATE itself: two counters posting to one
// customer at the same moment both count, whatever each of them last read.
QString customerUpdate(const CustomerDelta& delta)
{
    // The counter clause is added only for categories 1 to 10. For category 3 it reads "cnt3" =
    // COALESCE("cnt3", 0) + 1, or "cnt3" = 0 when the delta clears the counter.
    QString counter;
    if (delta.category >= 1 && delta.category <= 10) {
        const QString name = QStringLiteral("\"cnt%1\"").arg(delta.category);
        counter = delta.clearsCategory ? QStringLiteral(", %1 = 0").arg(name)
                                       : QStringLiteral(", %1 = COALESCE(%1, 0) + 1").arg(name);
    }
    // The six placeholders are, in order: amount, points, the day for the visit-count test, the
    // day for the last-visit test, the day written, and the customer number. Incount grows only
    // when the stored last visit differs from the day, and LastVisit changes only when the day
    // sorts later.
    return QStringLiteral(
               "UPDATE \"GoMast\" SET \"Amount\" = COALESCE(\"Amount\", 0) + ?, "
               "\"Point\" = COALESCE(\"Point\", 0) + ?%1, "
               "\"Incount\" = CASE WHEN COALESCE(\"LastVisit\", '') <> ? THEN COALESCE(\"Incount\", 0) + 1 "
               "ELSE \"Incount\" END, "
               "\"LastVisit\" = CASE WHEN COALESCE(\"LastVisit\", '') < ? THEN ? ELSE \"LastVisit\" END "
               "WHERE \"No\" = ?")
        .arg(counter);
}

} // namespace

QVariantMap CustomerDelta::changesFor(const QVariantMap& customer) const
{
    QVariantMap changes;
    // Missing fields count as zero, so a customer with Amount 1000 who is given an amount of 500
    // ends with 1500.
    changes[QStringLiteral("Amount")] = customer.value(QStringLiteral("Amount")).toDouble() + amount;
    changes[QStringLiteral("Point")] = customer.value(QStringLiteral("Point")).toDouble() + points;
    if (category >= 1 && category <= 10) {
        const QString counter = QStringLiteral("cnt%1").arg(category);
        changes[counter] = clearsCategory ? 0 : customer.value(counter).toInt() + 1;
    }
    const QString lastVisit = customer.value(QStringLiteral("LastVisit")).toString();
    // Mirrors the UPDATE. A different day counts one more visit, but only a byte-wise later day
    // replaces LastVisit, so an earlier day posted late counts a visit and leaves LastVisit
    // unchanged.
    if (lastVisit != day)
        changes[QStringLiteral("Incount")] = customer.value(QStringLiteral("Incount")).toDouble() + 1;
    if (lastVisit.toUtf8() < day.toUtf8())
        changes[QStringLiteral("LastVisit")] = day;
    return changes;
}

CustomerPosting::CustomerPosting(QSqlDatabase db)
    : m_db(db)
    , m_store(std::make_unique<RowStore>(db))
{
}

CustomerPosting::~CustomerPosting() = default;

Result<int> CustomerPosting::addToCustomer(qint64 customerNo, const CustomerDelta& delta)
{
    // When the store does not allow writes, the call fails before any statement runs.
    if (!StoreHealth::writesAllowed())
        return Result<int>::failure(StoreHealth::writeRefused());
    // A null day is bound as an empty text, so the comparisons in the UPDATE are made against a
    // text rather than against NULL.
    const QString day = delta.day.isNull() ? QStringLiteral("") : delta.day;
    const QVariantList values{delta.amount, delta.points, day, day, day, customerNo};
    PreparedStatements& statements = PreparedStatements::of(m_db);
    if (statements.isPostgres()) {
        PgStatement* update = statements.postgres(customerUpdate(delta));
        if (!update)
            return Result<int>::failure(StoreHealth::note(statements.lastError()));
        if (!update->exec(values))
            return Result<int>::failure(StoreHealth::note(update->lastError()));
        // The row count is read before the statement is cleared.
        const int rows = update->rowsAffected();
        update->clear();
        return announced(rows);
    }
    QSqlQuery& update = statements.query(customerUpdate(delta));
    for (int i = 0; i < values.size(); ++i)
        update.bindValue(i, values.at(i));
    if (!update.exec())
        return Result<int>::failure(StoreHealth::note(update.lastError()));
    return announced(update.numRowsAffected());
}

// The UPDATE is a statement of our own, not RowStore's: the customer list
// (and the register's card) learns of it only when it is told.
int CustomerPosting::announced(int rows)
{
    // A change is announced only when at least one row was updated; zero rows means that no
    // customer has this number.
    if (rows > 0)
        StoreChanges::written(m_db, {QStringLiteral("GoMast")});
    return rows;
}

Result<qint64> CustomerPosting::post(const TableDef& table, const QVariantMap& row, qint64 customerNo,
                                     const CustomerDelta& delta, const Details& details)
{
    return withRetries(m_db, [&] { return postOnce(table, row, customerNo, delta, details); });
}

Result<qint64> CustomerPosting::postOnce(const TableDef& table, const QVariantMap& row, qint64 customerNo,
                                         const CustomerDelta& delta, const Details& details)
{
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return Result<qint64>::failure(storeFailedMessage());
    const Result<qint64> stored = postWithin(table, row, customerNo, delta);
    if (!stored)
        return stored;
    if (details) {
        // Detail rows are given the new row's counter and are written in the same transaction; if
        // they fail, the method returns before the commit.
        if (const Status written = details(*stored); !written)
            return Result<qint64>::failure(written.error());
    }
    if (!transaction.commit())
        return Result<qint64>::failure(storeFailedMessage());
    return stored;
}

Result<qint64> CustomerPosting::postWithin(const TableDef& table, const QVariantMap& row, qint64 customerNo,
                                           const CustomerDelta& delta)
{
    const Result<qint64> stored = m_store->insert(table, row);
    if (!stored)
        return Result<qint64>::failure(storeFailedMessage());
    const Result<int> changed = addToCustomer(customerNo, delta);
    if (!changed)
        return Result<qint64>::failure(storeFailedMessage());
    // An update that touched no row is reported with the missing-customer message rather than as a
    // store failure.
    if (*changed == 0)
        return Result<qint64>::failure(missingCustomerMessage());
    return stored;
}

QString CustomerPosting::missingCustomerMessage()
{
    return QStringLiteral("고객 자료를 찾을 수 없습니다. 고객을 다시 선택하세요.");
}

QString CustomerPosting::storeFailedMessage()
{
    return StoreHealth::failedWrite(QStringLiteral("자료를 저장하지 못했습니다. 다시 시도해 주세요."));
}
