#include "CustomerPosting.h"

#include "data/RowStore.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"

CustomerPosting::CustomerPosting(QSqlDatabase db)
    : m_db(db)
    , m_store(std::make_unique<RowStore>(db))
{
}

CustomerPosting::~CustomerPosting() = default;

Result<qint64> CustomerPosting::post(const TableDef& table, const QVariantMap& row, qint64 customerNo,
                                     const CustomerChange& change)
{
    const TableDef& customers = TableCatalogue::get(QStringLiteral("GoMast"));
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return Result<qint64>::failure(storeFailedMessage());
    // Writing first takes the write lock before the customer is read, so no
    // other writer can change the customer between the read and the update.
    const Result<qint64> stored = m_store->insert(table, row);
    if (!stored)
        return Result<qint64>::failure(storeFailedMessage());
    const Result<QVariantMap> customer = m_store->fetchOne(customers, QStringLiteral("No"), customerNo);
    if (!customer)
        return Result<qint64>::failure(storeFailedMessage());
    if (customer->isEmpty())
        return Result<qint64>::failure(missingCustomerMessage());
    const QVariantMap changes = change(*customer);
    if (!changes.isEmpty() && !m_store->update(customers, QStringLiteral("No"), customerNo, changes))
        return Result<qint64>::failure(storeFailedMessage());
    if (!transaction.commit())
        return Result<qint64>::failure(storeFailedMessage());
    return stored;
}

void CustomerPosting::countVisitDay(const QVariantMap& customer, const QString& dayText, QVariantMap& changes)
{
    const QString lastVisit = customer.value(QStringLiteral("LastVisit")).toString();
    if (lastVisit != dayText)
        changes[QStringLiteral("Incount")] = customer.value(QStringLiteral("Incount")).toDouble() + 1;
    if (lastVisit.toUtf8() < dayText.toUtf8())
        changes[QStringLiteral("LastVisit")] = dayText;
}

QString CustomerPosting::missingCustomerMessage()
{
    return QStringLiteral("고객 자료를 찾을 수 없습니다. 고객을 다시 선택하세요.");
}

QString CustomerPosting::storeFailedMessage()
{
    return StoreHealth::failedWrite(QStringLiteral("자료를 저장하지 못했습니다. 다시 시도해 주세요."));
}
