#include "DailyTotals.h"

#include "PgStatement.h"
#include "PreparedStatements.h"
#include "SqlDialect.h"
#include "StoreChanges.h"
#include "StoreHealth.h"
#include "TableCatalogue.h"
#include "Transaction.h"

#include <QHash>
#include <QSqlQuery>
#include <sqlite3.h>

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

// The upsert adding one row's share given as values: the day, the month, the
// item, the count and the amount.
QString addStatement(const Share& share)
{
    const TableDef& totals = TableCatalogue::get(totalsTable);
    const QString target = SqlDialect::quoted(totals.name);
    const QString count = column(totals, "Cnt");
    const QString amount = column(totals, "Amount");
    return QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7) VALUES (?, ?, '%8', ?, ?, ?) "
                          "ON CONFLICT (%2, %3, %4, %5) DO UPDATE SET %6 = %1.%6 + excluded.%6, "
                          "%7 = %1.%7 + excluded.%7")
        .arg(target, column(totals, "GDate"), column(totals, "GMonth"), column(totals, "Source"),
             column(totals, "Item"), count, amount, share.source);
}

// Made once: the catalogue does not change while the program runs.
const QString& addStatementOf(const Share& share)
{
    static const QHash<QString, QString> statements = [] {
        QHash<QString, QString> made;
        for (const Share& each : shares)
            made.insert(each.source, addStatement(each));
        return made;
    }();
    return *statements.constFind(share.source);
}

const QByteArray& addStatementInUtf8(const Share& share)
{
    static const QHash<QString, QByteArray> statements = [] {
        QHash<QString, QByteArray> made;
        for (const Share& each : shares)
            made.insert(each.source, addStatementOf(each).toUtf8());
        return made;
    }();
    return *statements.constFind(share.source);
}

// The stored value of a field of the row, by the catalogue's spelling.
QVariant valueOf(const TableDef& table, const QVariantMap& row, const char* name)
{
    const FieldDef* field = table.field(QLatin1String(name));
    Q_ASSERT_X(field, "DailyTotals", name);
    return row.value(field->name);
}

// As COALESCE(value, '') reads it; an empty text that is not null, so that
// it is bound as a text and not as NULL.
QString textOrEmpty(const QVariant& value)
{
    const QString text = value.toString();
    return text.isNull() ? QStringLiteral("") : text;
}

// A row's share on SQLite, stepped on the engine's handle: Qt's driver
// would turn each text into UTF-16 and back and build a field list for a
// statement that returns none.
Status runNative(PreparedStatements& statements, const QByteArray& statement, const QVariantList& bound)
{
    sqlite3_stmt* prepared = statements.native(statement.constData());
    if (!prepared)
        return Status::failure(StoreHealth::note(statements.lastError()));
    for (int i = 0; i < bound.size(); ++i)
        PreparedStatements::bind(prepared, i + 1, bound.at(i));
    const bool done = sqlite3_step(prepared) == SQLITE_DONE;
    const QSqlError error = done ? QSqlError() : statements.lastError();
    sqlite3_reset(prepared);
    sqlite3_clear_bindings(prepared);
    if (!done)
        return Status::failure(StoreHealth::note(error));
    return Status::success();
}

// Statements on PostgreSQL run on libpq's handle, as RowStore's own do; the
// transaction begun through Qt covers both.
Status run(const QSqlDatabase& db, const QString& statement, const QVariantList& bound)
{
    PreparedStatements& statements = PreparedStatements::of(db);
    if (statements.isPostgres()) {
        PgStatement* pg = statements.postgres(statement);
        if (!pg)
            return Status::failure(StoreHealth::note(statements.lastError()));
        const bool done = pg->exec(bound);
        pg->clear();
        if (!done)
            return Status::failure(StoreHealth::note(pg->lastError()));
        return Status::success();
    }
    QSqlQuery& query = statements.query(statement);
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

Status add(const QSqlDatabase& db, const TableDef& table, const QVariantMap& row)
{
    bool wrote = false;
    for (const Share& share : shares) {
        if (table.name != QLatin1String(share.table))
            continue;
        if (share.treatmentsOnly && valueOf(table, row, "Gjong").toString() != QStringLiteral("시술"))
            continue;
        const QVariant amount = valueOf(table, row, share.amount);
        const QVariantList values{
            textOrEmpty(valueOf(table, row, "GDate")), textOrEmpty(valueOf(table, row, "GMonth")),
            textOrEmpty(valueOf(table, row, share.item)), 1, amount.isNull() ? 0.0 : amount.toDouble()};
        PreparedStatements& statements = PreparedStatements::of(db);
        const Status s = statements.isSqlite() ? runNative(statements, addStatementInUtf8(share), values)
                                               : run(db, addStatementOf(share), values);
        if (!s)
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
