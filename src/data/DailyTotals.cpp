#include "DailyTotals.h"

#include "PreparedStatements.h"
#include "SqlDialect.h"
#include "StoreChanges.h"
#include "StoreHealth.h"
#include "TableCatalogue.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace {

const QString totalsTable = QStringLiteral("DayTotal");

// One kind of total: which rows of which table count, grouped by which field,
// adding up which amount.
struct Share
{
    const char* table;
    const QString& source;
    const char* item;
    const char* amount;
    bool treatmentsOnly; // only rows whose Gjong is "시술"
};

const Share shares[] = {
    {"Inout", DailyTotals::treatmentsByPayKind, "paygubun", "Pay", true},
    {"Inout", DailyTotals::treatmentsByName, "HairStyle", "Pay", true},
    {"Sales", DailyTotals::salesByPayKind, "Paygubun", "InPay", false},
};

// The catalogue's spelling of a field, quoted.
QString column(const TableDef& table, const char* name)
{
    const FieldDef* field = table.field(QLatin1String(name));
    Q_ASSERT_X(field, "DailyTotals", name);
    return SqlDialect::quoted(field->name);
}

QString orEmpty(const QString& expression)
{
    return QStringLiteral("COALESCE(%1, '')").arg(expression);
}

// The upsert adding the share of the rows matching `keyColumn = ?` (every row
// when empty) multiplied by `sign`. The conflict target is the table's unique
// key; the SELECT always has a WHERE, which SQLite needs to read ON CONFLICT
// as the upsert's.
QString foldStatement(const Share& share, const QString& keyColumn, int sign)
{
    const TableDef& rows = TableCatalogue::get(QLatin1String(share.table));
    const TableDef& totals = TableCatalogue::get(totalsTable);
    const QString day = orEmpty(column(rows, "GDate"));
    const QString month = orEmpty(column(rows, "GMonth"));
    const QString item = orEmpty(column(rows, share.item));
    QStringList where{QStringLiteral("1 = 1")};
    if (share.treatmentsOnly)
        where << QStringLiteral("%1 = '%2'").arg(column(rows, "Gjong"), QStringLiteral("시술"));
    if (!keyColumn.isEmpty())
        where << keyColumn + QStringLiteral(" = ?");
    const QString factor = sign < 0 ? QStringLiteral("-") : QString();
    const QString target = SqlDialect::quoted(totals.name);
    const QString count = column(totals, "Cnt");
    const QString amount = column(totals, "Amount");
    return QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7) "
                          "SELECT %8, %9, '%10', %11, %12COUNT(*), %12SUM(COALESCE(%13, 0)) FROM %14 "
                          "WHERE %15 GROUP BY %8, %9, %11 "
                          "ON CONFLICT (%2, %3, %4, %5) DO UPDATE SET %6 = %1.%6 + excluded.%6, "
                          "%7 = %1.%7 + excluded.%7")
        .arg(target, column(totals, "GDate"), column(totals, "GMonth"), column(totals, "Source"),
             column(totals, "Item"), count, amount, day, month)
        .arg(share.source, item, factor, column(rows, share.amount), SqlDialect::quoted(rows.name),
             where.join(QLatin1String(" AND ")));
}

Status run(const QSqlDatabase& db, const QString& statement, const QVariantList& bound)
{
    QSqlQuery& query = PreparedStatements::of(db).query(statement);
    for (int i = 0; i < bound.size(); ++i)
        query.bindValue(i, bound.at(i));
    if (!query.exec())
        return Status::failure(StoreHealth::note(query.lastError()));
    return Status::success();
}

} // namespace

namespace DailyTotals {

bool counts(const TableDef& table)
{
    return table.name == QLatin1String("Inout") || table.name == QLatin1String("Sales");
}

bool moves(const TableDef& table, const QStringList& fieldNames)
{
    if (!counts(table))
        return false;
    for (const QString& name : fieldNames) {
        for (const char* counted : {"GDate", "GMonth", "Gjong", "paygubun", "HairStyle", "Pay", "InPay"}) {
            if (name.compare(QLatin1String(counted), Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

Status fold(const QSqlDatabase& db, const TableDef& table, const QString& keyField, const QVariant& keyValue,
            int sign)
{
    const FieldDef* key = table.field(keyField);
    if (!key)
        return Status::failure(QStringLiteral("%1.%2: no such field").arg(table.name, keyField));
    bool wrote = false;
    for (const Share& share : shares) {
        if (table.name != QLatin1String(share.table))
            continue;
        if (Status s = run(db, foldStatement(share, SqlDialect::quoted(key->name), sign), {keyValue}); !s)
            return s;
        wrote = true;
    }
    if (wrote)
        StoreChanges::written(db, {totalsTable});
    return Status::success();
}

Status rebuild(const QSqlDatabase& db)
{
    Transaction transaction(db);
    if (!transaction.isActive())
        return Status::failure(StoreHealth::note(db.lastError()));
    QSqlQuery clear(db);
    if (!clear.exec(QStringLiteral("DELETE FROM ") + SqlDialect::quoted(totalsTable)))
        return Status::failure(StoreHealth::note(clear.lastError()));
    for (const Share& share : shares) {
        QSqlQuery add(db);
        if (!add.exec(foldStatement(share, {}, 1)))
            return Status::failure(StoreHealth::note(add.lastError()));
    }
    StoreChanges::written(db, {totalsTable});
    return transaction.commit();
}

} // namespace DailyTotals
