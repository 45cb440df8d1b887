/*
 * Checks a store in three steps and lists what it finds: SQLite's file integrity, duplicate values
 * in GoMast's unique indexes, and each customer's stored totals against sums of their Inout and
 * Sales rows. A damaged file stops after the first step. repairTotals then recomputes the totals
 * of the listed customers inside one transaction.
 */
#include "StoreCheck.h"

#include "data/SqlDialect.h"
#include "data/StoreChanges.h"
#include "data/TableCatalogue.h"
#include "data/TableCreation.h"
#include "data/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace {

// Money is stored unrounded: sums taken in another order may differ in the
// last bits, never by a hundredth of a won.
constexpr double tolerance = 0.005;

// The Gjong value of a service visit is bound as a query parameter.
const QString service = QStringLiteral("서비스");

// A service visit takes its points off the balance; every other visit adds them.
const QString visitsByCustomer = QStringLiteral(
    "SELECT \"Gono\", SUM(\"Pay\") AS pay, SUM(CASE WHEN \"Gjong\" = :service THEN -\"Point\" "
    "ELSE \"Point\" END) AS points FROM \"Inout\" GROUP BY \"Gono\"");
const QString salesByCustomer = QStringLiteral(
    "SELECT \"Gono\", SUM(\"OutPay\") AS pay, SUM(\"UsePoint\") AS points FROM \"Sales\" GROUP BY \"Gono\"");

// Every read failure gets the same leading sentence, followed by the database's own error text.
Status failure(const QSqlQuery& query)
{
    return Status::failure(QStringLiteral("자료를 읽을 수 없습니다.\n") + query.lastError().text());
}

Status checkIntegrity(QSqlDatabase db, StoreCheckReport& report)
{
    // A server answers for its own pages; the file check is SQLite's.
    if (SqlDialect(db).isPostgres())
        return Status::success();
    QSqlQuery check(db);
    check.setForwardOnly(true);
    if (!check.exec(QStringLiteral("PRAGMA integrity_check")))
        return failure(check);
    QStringList lines;
    while (check.next())
        lines << check.value(0).toString();
    if (lines != QStringList{QStringLiteral("ok")})
        report.integrityProblems = lines;
    return Status::success();
}

Status checkNumbers(QSqlDatabase db, StoreCheckReport& report)
{
    const TableDef& customers = TableCatalogue::get(QStringLiteral("GoMast"));
    // Only unique indexes can hold duplicate numbers, and the duplicates of every such index go
    // into the same list.
    for (const IndexDef& index : customers.indexes) {
        if (!index.unique)
            continue;
        const Result<QStringList> duplicates = DuplicateKeys(db, customers, index);
        if (!duplicates)
            return duplicates.status();
        report.duplicateNumbers << *duplicates;
    }
    return Status::success();
}

bool differs(double a, double b)
{
    // With the tolerance of 0.005, 1000.0 against 1000.004 agrees while 1000.0 against 1000.01
    // differs.
    return std::fabs(a - b) > tolerance;
}

Status checkTotals(QSqlDatabase db, StoreCheckReport& report)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Visits and sales are summed per Gono in subqueries before the join. A customer with three
    // visits and two sales therefore has each visit counted once, not twice. LEFT JOINs keep
    // customers with no rows at all, whose sums become 0.
    q.prepare(QStringLiteral("SELECT c.\"No\", c.\"Gono\", c.\"Name\", COALESCE(c.\"Amount\", 0), "
                             "COALESCE(c.\"Point\", 0), COALESCE(v.pay, 0) + COALESCE(s.pay, 0), "
                             "COALESCE(v.points, 0) + COALESCE(s.points, 0) FROM \"GoMast\" c "
                             "LEFT JOIN (%1) v ON v.\"Gono\" = c.\"Gono\" "
                             "LEFT JOIN (%2) s ON s.\"Gono\" = c.\"Gono\" ORDER BY c.\"Gono\", c.\"No\"")
                  .arg(visitsByCustomer, salesByCustomer));
    q.bindValue(QStringLiteral(":service"), service);
    if (!q.exec())
        return failure(q);
    while (q.next()) {
        // Every customer read is counted, including those that agree.
        ++report.customers;
        // The stored amount (column 3) is paired with the row sum (column 5), and the stored
        // points (column 4) with their row sum (column 6).
        const TotalsDisagreement customer{
            q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
            q.value(5).toDouble(),   q.value(4).toDouble(), q.value(6).toDouble()};
        if (differs(customer.storedAmount, customer.rowsAmount)
            || differs(customer.storedPoint, customer.rowsPoint))
            report.totals << customer;
    }
    return Status::success();
}

} // namespace

namespace StoreCheck {

Result<StoreCheckReport> run(QSqlDatabase db)
{
    StoreCheckReport report;
    if (Status s = checkIntegrity(db, report); !s)
        return Result<StoreCheckReport>::failure(s.error());
    // Rows of a damaged file are not read any further.
    if (!report.integrityProblems.isEmpty())
        return report;
    // The number check and then the totals check run in that order, and the first failing step
    // ends the run.
    for (Status (*step)(QSqlDatabase, StoreCheckReport&) : {checkNumbers, checkTotals}) {
        if (Status s = step(db, report); !s)
            return Result<StoreCheckReport>::failure(s.error());
    }
    return report;
}

Result<int> repairTotals(QSqlDatabase db, const QList<TotalsDisagreement>& customers, const StopRequest& stop)
{
    Transaction transaction(db);
    if (!transaction.isActive())
        return Result<int>::failure(QStringLiteral("자료를 고칠 수 없습니다."));
    QSqlQuery update(db);
    update.prepare(QStringLiteral(
        "UPDATE \"GoMast\" SET "
        "\"Amount\" = COALESCE((SELECT SUM(\"Pay\") FROM \"Inout\" i WHERE i.\"Gono\" = "
        "\"GoMast\".\"Gono\"), 0) "
        "+ COALESCE((SELECT SUM(\"OutPay\") FROM \"Sales\" s WHERE s.\"Gono\" = \"GoMast\".\"Gono\"), 0), "
        "\"Point\" = COALESCE((SELECT SUM(CASE WHEN i.\"Gjong\" = :service THEN -i.\"Point\" ELSE "
        "i.\"Point\" END) "
        "FROM \"Inout\" i WHERE i.\"Gono\" = \"GoMast\".\"Gono\"), 0) "
        "+ COALESCE((SELECT SUM(\"UsePoint\") FROM \"Sales\" s WHERE s.\"Gono\" = \"GoMast\".\"Gono\"), 0) "
        "WHERE \"No\" = :no"));
    // The update recomputes both totals per customer with the same sums as checkTotals, so a
    // service visit with 8 points lowers the balance by 8.
    int changed = 0;
    for (const TotalsDisagreement& customer : customers) {
        update.bindValue(QStringLiteral(":service"), service);
        update.bindValue(QStringLiteral(":no"), customer.customerNo);
        if (!update.exec())
            return Result<int>::failure(failure(update).error());
        // A customer no longer present affects no row and is not counted.
        changed += update.numRowsAffected() > 0 ? 1 : 0;
    }
    // The stop request is looked at only after all updates, and a stop returns before commit().
    if (stop && stop())
        return Result<int>::failure(ArchiveProgress::stoppedMessage());
    StoreChanges::written(db, {QStringLiteral("GoMast")});
    if (Status s = transaction.commit(); !s)
        return Result<int>::failure(s.error());
    return changed;
}

} // namespace StoreCheck
