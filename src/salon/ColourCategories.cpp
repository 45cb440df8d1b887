/*
 * Keeps the set of treatment categories that carry a colour formula in table ColorCategory, one
 * CntFlag number per row. Reads keep only stored numbers from 1 to 10 and always add the dye
 * category. mark replaces the whole table inside a transaction run through withRetries. Failures
 * are noted with StoreHealth and returned as fixed messages.
 */
#include "ColourCategories.h"

#include "data/RetriedTransaction.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreChanges.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

const QString tableName = QStringLiteral("ColorCategory");

QString readFailure()
{
    return QStringLiteral("염색 처방 구분을 읽지 못했습니다.");
}

QString writeFailure()
{
    return StoreHealth::failedWrite(QStringLiteral("염색 처방 구분을 저장하지 못했습니다."));
}

} // namespace

ColourCategories::ColourCategories(QSqlDatabase db)
    : m_db(db)
{
}

Result<QList<int>> ColourCategories::all()
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2")
                        .arg(SqlDialect::quoted(QStringLiteral("CntFlag")), SqlDialect::quoted(tableName)))) {
        StoreHealth::note(query.lastError());
        return Result<QList<int>>::failure(readFailure());
    }
    // The list starts with dye, so it is present even when the table is empty; numbers outside
    // 1..10 and repeats are dropped. Stored rows 5, 2, 5 and 11 give 2 and 5.
    QList<int> numbers{dye};
    while (query.next()) {
        const int number = query.value(0).toInt();
        if (number >= 1 && number <= 10 && !numbers.contains(number))
            numbers << number;
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

Result<bool> ColourCategories::contains(int category)
{
    // Dye is answered without a query, so the answer is true even while the table cannot be read.
    if (category == dye)
        return true;
    const Result<QList<int>> numbers = all();
    if (!numbers)
        return Result<bool>::failure(numbers.error());
    return numbers->contains(category);
}

Status ColourCategories::mark(const QList<int>& categories)
{
    return withRetries(m_db, [&] {
        Transaction transaction(m_db);
        // When the store does not allow writes, the call fails before anything is deleted.
        if (!transaction.isActive() || !StoreHealth::writesAllowed())
            return Status::failure(writeFailure());
        QSqlQuery clear(m_db);
        if (!clear.exec(QStringLiteral("DELETE FROM %1").arg(SqlDialect::quoted(tableName)))) {
            StoreHealth::note(clear.lastError());
            return Status::failure(writeFailure());
        }
        // The change is announced as soon as the delete succeeds, before any new row is inserted.
        StoreChanges::written(m_db, {tableName});
        RowStore store(m_db);
        QList<int> stored;
        for (int category : categories) {
            // Skips dye, numbers outside 1..10 and repeats, the same rule all() applies on
            // reading; marking 2, 4, 4 stores only 4.
            if (category == dye || category < 1 || category > 10 || stored.contains(category))
                continue;
            stored << category;
            if (!store.insert(TableCatalogue::get(tableName), {{QStringLiteral("CntFlag"), category}}))
                return Status::failure(writeFailure());
        }
        return transaction.commit().ok() ? Status::success() : Status::failure(writeFailure());
    });
}
