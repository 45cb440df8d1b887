/*
 * Reads and writes the Account table through statements built with quoted names, mapping columns
 * to AccountRow members through one field table. Every change that moves amounts runs inside
 * inLockedBook: a retried transaction that, on PostgreSQL, locks the table first and commits only
 * when the work succeeded. rebuildWithin reads the whole book in day and entry order, recomputes
 * the running balance and writes back only the rows that differ, 64 at a time through
 * BalanceWriter. deletePeriod sums a period, deletes it, stores one summary row in its place and
 * rebuilds.
 */
#include "AccountBook.h"

#include "data/FieldInput.h"
#include "data/RetriedTransaction.h"
#include "data/RowFields.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreChanges.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVector>

namespace {

// Progress is reported every 2000 rows and once at the last row: 4500 rows report at 2000, 4000
// and 4500.
constexpr int progressStep = 2000;

const TableDef& accountTable()
{
    return TableCatalogue::get(QStringLiteral("Account"));
}

// Empty amounts (the sums of a deleted period without rows) count as 0.
const RowFields<AccountRow>& accountFields()
{
    // Each entry ties a column name to the AccountRow member it fills and is read from; list and
    // find take their column list from here.
    static const RowFields<AccountRow> fields{
        {"Num", &AccountRow::Num},
        {"GDate", &AccountRow::GDate},
        {"GaejungCode", &AccountRow::GaejungCode},
        {"GaejungName", &AccountRow::GaejungName},
        {"InOutText", &AccountRow::InOutText},
        {"Inpay", &AccountRow::Inpay},
        {"Outpay", &AccountRow::Outpay},
        {"Janpay", &AccountRow::Janpay},
    };
    return fields;
}

QVariantMap valuesOf(const AccountRow& row)
{
    return accountFields().values(row);
}

AccountRow rowAt(const QSqlQuery& query)
{
    return accountFields().fromQuery(query);
}

QString periodCondition()
{
    // %1 is used twice, so both bounds compare GDate; the first ? takes fromDay, the second toDay,
    // and both days are included.
    return QStringLiteral("%1 >= ? AND %1 <= ?").arg(SqlDialect::quoted("GDate"));
}

// Writes new balances a block of rows per statement, which saves most of
// the cost of running a statement per row: one prepared UPDATE for a full
// block, one for a single row that writes what is left at the end.
class BalanceWriter
{
public:
    // A block statement carries 3 × 64 = 192 placeholders: a key and a value for each WHEN, then
    // the keys again for the IN.
    static constexpr int blockRows = 64;

    explicit BalanceWriter(const QSqlDatabase& db)
        : m_block(db)
        , m_single(db)
    {
        m_block.setForwardOnly(true);
        m_single.setForwardOnly(true);
    }

    Status prepare()
    {
        QStringList cases;
        QStringList keys;
        for (int i = 0; i < blockRows; ++i) {
            // The cast gives the CASE a number type on every engine (PostgreSQL
            // would take untyped values as text).
            cases << QStringLiteral("WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
            keys << QStringLiteral("?");
        }
        // The CASE has no ELSE, so a row it does not match would get NULL; the IN list keeps the
        // UPDATE to exactly the rows named in the CASE.
        const QString block
            = QStringLiteral("UPDATE %1 SET %2 = CASE %3 %4 END WHERE %3 IN (%5)")
                  .arg(SqlDialect::quoted("Account"), SqlDialect::quoted("Janpay"), SqlDialect::quoted("Num"),
                       cases.join(QLatin1Char(' ')), keys.join(QStringLiteral(", ")));
        if (!m_block.prepare(block))
            return Status::failure(StoreHealth::note(m_block.lastError()));
        if (!m_single.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                  .arg(SqlDialect::quoted("Account"), SqlDialect::quoted("Janpay"),
                                       SqlDialect::quoted("Num"))))
            return Status::failure(StoreHealth::note(m_single.lastError()));
        return Status::success();
    }

    // Rows wait in m_pending until there are 64; the 64th sends one block statement. Positions 0
    // to 127 hold key and value pairs in CASE order, and 128 to 191 hold the same keys for the IN.
    // For example, pending row 3 binds 6, 7 and 131.
    Status add(qint64 num, double balance)
    {
        m_pending.append({num, balance});
        if (m_pending.size() < blockRows)
            return Status::success();
        for (int i = 0; i < blockRows; ++i) {
            m_block.bindValue(2 * i, m_pending.at(i).first);
            m_block.bindValue(2 * i + 1, m_pending.at(i).second);
            m_block.bindValue(2 * blockRows + i, m_pending.at(i).first);
        }
        // Cleared before running, so the next add starts a fresh block; a failed statement is
        // reported through the returned status.
        m_pending.clear();
        return m_block.exec() ? Status::success() : Status::failure(StoreHealth::note(m_block.lastError()));
    }

    // Must follow the last add: the fewer than 64 rows still pending are written here, one
    // statement each.
    Status finish()
    {
        for (const auto& [num, balance] : std::as_const(m_pending)) {
            m_single.bindValue(0, balance);
            m_single.bindValue(1, num);
            if (!m_single.exec())
                return Status::failure(StoreHealth::note(m_single.lastError()));
        }
        m_pending.clear();
        return Status::success();
    }

private:
    QSqlQuery m_block;
    QSqlQuery m_single;
    QVector<std::pair<qint64, double>> m_pending;
};

} // namespace

AccountBook::AccountBook(QSqlDatabase db)
    : m_db(std::move(db))
{
}

std::pair<QDate, QDate> AccountBook::weekOf(const QDate& day)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday (3) moves back 2 days and a
    // Sunday moves back 6.
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    return {monday, monday.addDays(6)};
}

Result<QList<AccountRow>> AccountBook::list(const QString& fromDay, const QString& toDay) const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4, %5")
                      .arg(accountFields().columnList(), SqlDialect::quoted("Account"), periodCondition(),
                           SqlDialect::quoted("GDate"), SqlDialect::quoted("Num")));
    query.addBindValue(fromDay);
    query.addBindValue(toDay);
    if (!query.exec())
        return Result<QList<AccountRow>>::failure(StoreHealth::note(query.lastError()));
    QList<AccountRow> rows;
    while (query.next())
        rows.append(rowAt(query));
    return rows;
}

Result<std::optional<AccountRow>> AccountBook::find(qint64 num) const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(accountFields().columnList(), SqlDialect::quoted("Account"), SqlDialect::quoted("Num")));
    query.addBindValue(num);
    if (!query.exec())
        return Result<std::optional<AccountRow>>::failure(StoreHealth::note(query.lastError()));
    // A missing row is a success holding an empty optional, not a failure.
    if (!query.next())
        return std::optional<AccountRow>();
    return std::optional<AccountRow>(rowAt(query));
}

Result<qint64> AccountBook::save(const AccountRow& row)
{
    RowStore store(m_db);
    // Num 0 means a new row; the insert's result is the number the store gave it.
    if (row.Num == 0)
        return store.insert(accountTable(), valuesOf(row));
    const Result<int> changed = store.update(accountTable(), QStringLiteral("Num"), row.Num, valuesOf(row));
    if (!changed)
        return Result<qint64>::failure(changed.error());
    // An update that touched no row means the number is gone; it is reported as a failure rather
    // than inserted.
    if (*changed == 0)
        return Result<qint64>::failure(QStringLiteral("Account: row %1 does not exist").arg(row.Num));
    return row.Num;
}

Status AccountBook::lockBook()
{
    // The running balance is computed from the whole book: on a shared
    // store, a second counter's rebuild waits until this one committed, so
    // that neither writes balances missing the other's row.
    if (!SqlDialect(m_db).isPostgres())
        return Status::success();
    // SHARE ROW EXCLUSIVE conflicts with itself but not with plain reads, so rebuilds queue behind
    // each other while SELECTs go on. The lock lasts until the transaction ends.
    QSqlQuery lock(m_db);
    if (!lock.exec(
            QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(SqlDialect::quoted("Account"))))
        return Status::failure(StoreHealth::note(lock.lastError()));
    return Status::success();
}

template <typename Outcome> Outcome AccountBook::inLockedBook(const std::function<Outcome()>& work)
{
    // withRetries may run this lambda more than once, each time with a new transaction, so work
    // has to be repeatable from scratch. A failed work returns without committing.
    return withRetries(m_db, [&]() -> Outcome {
        Transaction transaction(m_db);
        if (!transaction.isActive())
            return Outcome::failure(transaction.commit().error());
        if (const Status locked = lockBook(); !locked)
            return Outcome::failure(locked.error());
        Outcome done = work();
        if (!done)
            return done;
        if (const Status committed = transaction.commit(); !committed)
            return Outcome::failure(committed.error());
        return done;
    });
}

Result<qint64> AccountBook::saveAndRebuild(const AccountRow& row, const Progress& progress)
{
    // bookWithin locks again inside the same transaction; a PostgreSQL transaction is not blocked
    // by a lock it already holds.
    return inLockedBook<Result<qint64>>([&] { return bookWithin(row, progress); });
}

Result<qint64> AccountBook::bookWithin(const AccountRow& row, const Progress& progress)
{
    if (const Status locked = lockBook(); !locked)
        return Result<qint64>::failure(locked.error());
    const Result<qint64> stored = save(row);
    if (!stored)
        return stored;
    if (const Status rebuilt = rebuildWithin(progress); !rebuilt)
        return Result<qint64>::failure(rebuilt.error());
    return stored;
}

Status AccountBook::remove(qint64 num, const Progress& progress)
{
    return inLockedBook<Status>([&]() -> Status {
        const Result<int> removed = RowStore(m_db).remove(accountTable(), QStringLiteral("Num"), num);
        if (!removed)
            return removed.status();
        // Nothing was deleted, so no balance can have changed and the rebuild is skipped.
        if (*removed == 0)
            return Status::success();
        return rebuildWithin(progress);
    });
}

Status AccountBook::rebuildBalances(const Progress& progress)
{
    return inLockedBook<Status>([&] { return rebuildWithin(progress); });
}

Status AccountBook::rebuildWithin(const Progress& progress)
{
    // The book is read once in balance order; only the rows whose stored
    // balance differs from the running value are written.
    struct Balance
    {
        qint64 num;
        double stored;
        bool storedIsNull;
        double income;
        double expense;
    };
    QVector<Balance> rows;
    {
        QSqlQuery read(m_db);
        read.setForwardOnly(true);
        // Ordered by GDate and then Num, the order in which the balances accumulate.
        if (!read.exec(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 ORDER BY %6, %1")
                           .arg(SqlDialect::quoted("Num"), SqlDialect::quoted("Inpay"),
                                SqlDialect::quoted("Outpay"), SqlDialect::quoted("Janpay"),
                                SqlDialect::quoted("Account"), SqlDialect::quoted("GDate"))))
            return Status::failure(StoreHealth::note(read.lastError()));
        while (read.next()) {
            const QVariant stored = read.value(3);
            rows.append({read.value(0).toLongLong(), stored.toDouble(), stored.isNull(),
                         read.value(1).toDouble(), read.value(2).toDouble()});
        }
    }
    const int total = int(rows.size());
    if (total == 0)
        return Status::success();

    BalanceWriter writer(m_db);
    if (const Status prepared = writer.prepare(); !prepared)
        return prepared;
    double running = 0;
    for (int i = 0; i < total; ++i) {
        const Balance& row = rows.at(i);
        // For example, rows of (in 1000, out 0) and (in 0, out 300) give running balances of 1000,
        // then 700.
        running = running + row.income - row.expense;
        // Doubles are compared exactly: any difference rewrites the row.
        if (row.storedIsNull || row.stored != running) {
            if (const Status written = writer.add(row.num, running); !written)
                return written;
        }
        if (progress && ((i + 1) % progressStep == 0 || i + 1 == total))
            progress(i + 1, total);
    }
    // Writes the tail that did not fill a block; skipping it would leave up to 63 rows with their
    // old balance.
    if (const Status written = writer.finish(); !written)
        return written;
    // Marks Account as changed only when the rebuild reached its end; an early return skips this.
    StoreChanges::written(m_db, {QStringLiteral("Account")});
    return Status::success();
}

Result<AccountRow> AccountBook::deletePeriod(const QString& fromDay, const QString& toDay, const QDate& today,
                                             const Progress& progress)
{
    return inLockedBook<Result<AccountRow>>([&]() -> Result<AccountRow> {
        QSqlQuery sums(m_db);
        sums.setForwardOnly(true);
        sums.prepare(QStringLiteral("SELECT SUM(%1), SUM(%2) FROM %3 WHERE %4")
                         .arg(SqlDialect::quoted("Inpay"), SqlDialect::quoted("Outpay"),
                              SqlDialect::quoted("Account"), periodCondition()));
        sums.addBindValue(fromDay);
        sums.addBindValue(toDay);
        // SUM over no rows still yields one row, with NULLs, so next() succeeds for an empty
        // period.
        if (!sums.exec() || !sums.next())
            return Result<AccountRow>::failure(StoreHealth::note(sums.lastError()));
        const QVariant income = sums.value(0);
        const QVariant expense = sums.value(1);
        // Releases the result set before the DELETE runs on the same connection.
        sums.finish();

        QSqlQuery removal(m_db);
        removal.prepare(
            QStringLiteral("DELETE FROM %1 WHERE %2").arg(SqlDialect::quoted("Account"), periodCondition()));
        removal.addBindValue(fromDay);
        removal.addBindValue(toDay);
        if (!removal.exec())
            return Result<AccountRow>::failure(StoreHealth::note(removal.lastError()));
        StoreChanges::written(m_db, {QStringLiteral("Account")});

        AccountRow summary;
        // The summary row is dated today, so it sorts by that day and not by the deleted period;
        // its sums keep the later balances as they were.
        summary.GDate = today.toString(QStringLiteral("yyyy-MM-dd"));
        summary.GaejungCode = deletionCode;
        summary.GaejungName = deletionName;
        summary.InOutText = fromDay + QLatin1Char('~') + toDay;
        QVariantMap values = valuesOf(summary);
        // Kept as the sums came: empty for a period without rows.
        values[QStringLiteral("Inpay")] = income;
        values[QStringLiteral("Outpay")] = expense;
        // Janpay is left out of the insert; the rebuild that follows gives the row its balance.
        values.remove(QStringLiteral("Janpay"));
        const Result<qint64> stored = RowStore(m_db).insert(accountTable(), values);
        if (!stored)
            return Result<AccountRow>::failure(stored.error());
        if (const Status rebuilt = rebuildWithin(progress); !rebuilt)
            return Result<AccountRow>::failure(rebuilt.error());
        // Read back, so the returned row carries the balance the rebuild computed.
        const Result<std::optional<AccountRow>> row = find(*stored);
        if (!row || !row->has_value())
            return Result<AccountRow>::failure(row ? QStringLiteral("Account: the summary row is missing")
                                                   : row.error());
        return **row;
    });
}

AccountTotals AccountBook::totals(const QList<AccountRow>& rows)
{
    AccountTotals sum;
    for (const AccountRow& row : rows)
        sum.add(row.Inpay, row.Outpay);
    return sum;
}

Result<double> AccountBook::amount(const QString& typed)
{
    const FieldDef* field = accountTable().field(QStringLiteral("Inpay"));
    // Typed amounts are parsed by the rules of the Inpay field, which serve for any amount.
    const Result<QVariant> value = FieldInput::number(*field, typed);
    if (!value)
        return Result<double>::failure(value.error());
    return value->toDouble();
}
