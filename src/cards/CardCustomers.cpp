/*
 * Reads and updates GoMast customer rows for the card devices, turning each fetched row into a
 * CardCustomer through customerOf. The issue count is raised or lowered by a read and an update
 * inside one Transaction, and it is committed only after the update succeeded. loadWrite puts
 * together what a terminal's write step needs: the customer found by counter number, the store
 * title from StoreSettings, and a history line from LoadHistoryEntry. LoadHistoryEntry takes that
 * line from the newest Inout or Sales row of the customer.
 */
#include "CardCustomers.h"

#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"
#include "settings/StoreSettings.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

std::optional<CardCustomer> customerOf(const Result<QVariantMap>& row)
{
    // A failed fetch and an empty row both mean "no customer", and the failure's error text is
    // dropped here.
    if (!row || row->isEmpty())
        return std::nullopt;
    CardCustomer c;
    c.No = row->value(QStringLiteral("No")).toLongLong();
    c.Gono = row->value(QStringLiteral("Gono")).toString();
    c.Name = row->value(QStringLiteral("Name")).toString();
    c.IssueCnt = row->value(QStringLiteral("IssueCnt")).toInt();
    c.LastVisit = row->value(QStringLiteral("LastVisit")).toString();
    c.Point = row->value(QStringLiteral("Point")).toDouble();
    return c;
}

const TableDef& goMast()
{
    return TableCatalogue::get(QStringLiteral("GoMast"));
}

} // namespace

CardCustomers::CardCustomers(QSqlDatabase db)
    : m_db(std::move(db))
{
}

std::optional<CardCustomer> CardCustomers::byNumber(const QString& gono)
{
    // Each lookup builds a RowStore on the member database; nothing is cached between calls.
    return customerOf(RowStore(m_db).fetchOne(goMast(), QStringLiteral("Gono"), gono));
}

std::optional<CardCustomer> CardCustomers::byCounter(qint64 customerNo)
{
    return customerOf(RowStore(m_db).fetchOne(goMast(), QStringLiteral("No"), customerNo));
}

Result<int> CardCustomers::raiseIssueCount(qint64 customerNo)
{
    // The transaction is opened before the read, so the count that is read and the count that is
    // written belong to the same transaction.
    Transaction transaction(m_db);
    RowStore store(m_db);
    const std::optional<CardCustomer> customer
        = customerOf(store.fetchOne(goMast(), QStringLiteral("No"), customerNo));
    if (!customer)
        return Result<int>::failure(QStringLiteral("고객 자료를 찾을 수 없습니다."));
    // For example, IssueCnt 3 becomes 4, and 4 is what the caller gets back to put on the card.
    const int raised = customer->IssueCnt + 1;
    const Result<int> changed
        = store.update(goMast(), QStringLiteral("No"), customerNo, {{QStringLiteral("IssueCnt"), raised}});
    if (!changed)
        return Result<int>::failure(changed.error());
    // A failed commit is reported as a failure even though the update itself succeeded.
    if (const Status committed = transaction.commit(); !committed)
        return Result<int>::failure(committed.error());
    return raised;
}

Status CardCustomers::lowerIssueCount(qint64 customerNo, int raised)
{
    Transaction transaction(m_db);
    RowStore store(m_db);
    const std::optional<CardCustomer> customer
        = customerOf(store.fetchOne(goMast(), QStringLiteral("No"), customerNo));
    if (!customer)
        return Status::failure(QStringLiteral("고객 자료를 찾을 수 없습니다."));
    // For example, raise returned 4 and a later issue raised the count to 5: lowering with 4 sees
    // 5, changes nothing and still succeeds.
    if (customer->IssueCnt != raised)
        return Status::success(); // raised again since: that issue owns the count
    const Result<int> changed = store.update(goMast(), QStringLiteral("No"), customerNo,
                                             {{QStringLiteral("IssueCnt"), raised - 1}});
    if (!changed)
        return changed.status();
    return transaction.commit();
}

QString CardCustomers::historyDate(const QString& storedDate)
{
    // The dashes are removed first, so characters 4 to 7 of "YYYYMMDD" are the month and day; a
    // shorter input yields fewer characters.
    return QString(storedDate).remove(QLatin1Char('-')).mid(4, 4);
}

HistoryEntry CardCustomers::LoadHistoryEntry(const CardCustomer& customer, const QString& kind,
                                             const QString& label, const HistoryEntry& previous)
{
    // Starting from `previous` keeps its date, amount and designer when the kind is unknown, the
    // query fails or the customer has no row.
    HistoryEntry entry = previous;
    entry.label = label;
    // The point balance always comes from the customer row, whatever the kind.
    entry.point = customer.Point;
    QString statement;
    // "판매" and "사은" both read Sales and differ only in the amount column: OutPay or UsePoint.
    if (kind == QStringLiteral("시술"))
        statement = QStringLiteral("SELECT \"GDate\", \"Pay\", \"Damdang\" FROM \"Inout\" WHERE \"Gono\" = ? "
                                   "ORDER BY \"No\" DESC");
    else if (kind == QStringLiteral("판매"))
        statement
            = QStringLiteral("SELECT \"Gdate\", \"OutPay\", \"Damdang\" FROM \"Sales\" WHERE \"Gono\" = ? "
                             "ORDER BY \"No\" DESC");
    else if (kind == QStringLiteral("사은"))
        statement
            = QStringLiteral("SELECT \"Gdate\", \"UsePoint\", \"Damdang\" FROM \"Sales\" WHERE \"Gono\" = ? "
                             "ORDER BY \"No\" DESC");
    else
        return entry;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(statement);
    query.addBindValue(customer.Gono);
    // Only the first row counts, and with "No DESC" that is the newest one. A failed exec is not
    // reported.
    if (query.exec() && query.next()) {
        entry.date = historyDate(query.value(0).toString());
        entry.amount = query.value(1).toDouble();
        entry.designer = query.value(2).toString();
    }
    return entry;
}

std::optional<qint64> CardCustomers::servedCustomer(const QString& kind)
{
    // An unknown kind gives an empty table name, and that means no served customer.
    const QString table = kind == QStringLiteral("시술")                   ? QStringLiteral("Inout")
        : kind == QStringLiteral("판매") || kind == QStringLiteral("사은") ? QStringLiteral("Sales")
                                                                           : QString();
    if (table.isEmpty())
        return std::nullopt;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // The newest row of the whole table is used, whatever its customer. Only the two fixed table
    // names ever reach the statement.
    if (!query.exec(QStringLiteral("SELECT \"Gono\" FROM \"%1\" ORDER BY \"No\" DESC").arg(table))
        || !query.next())
        return std::nullopt;
    // The row holds only Gono, so the customer is looked up again to get the counter number.
    const std::optional<CardCustomer> customer = byNumber(query.value(0).toString());
    if (!customer)
        return std::nullopt;
    return customer->No;
}

Result<CardWrite> CardCustomers::loadWrite(qint64 customerNo, const QString& kind, const QString& label,
                                           bool posted, const HistoryEntry& previous)
{
    const std::optional<CardCustomer> customer = byCounter(customerNo);
    if (!customer)
        return Result<CardWrite>::failure(QStringLiteral("고객 자료를 찾을 수 없습니다."));
    // A failed settings read fails the whole write, just like a missing customer.
    const Result<SetupRow> setup = StoreSettings::read(m_db);
    if (!setup)
        return Result<CardWrite>::failure(setup.error());
    CardWrite write;
    write.posted = posted;
    write.customer = *customer;
    write.history = LoadHistoryEntry(*customer, kind, label, previous);
    write.title = setup->Title;
    return write;
}
