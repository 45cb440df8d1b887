/*
 * Builds INSERT, UPDATE, DELETE and SELECT statements for catalogue tables, with names taken from
 * the field definitions and every value bound as a parameter after fitted() converts it to its
 * field's type. Statements go through run(), which refuses anything but a SELECT while StoreHealth
 * disallows writes, binds onto a query that PreparedStatements keeps for the connection, and
 * passes execution errors to StoreHealth. insert and fetchOne switch to PgStatement when
 * PreparedStatements reports PostgreSQL. Tables tracked by DailyTotals have their totals adjusted
 * around each write: insert adds after, update subtracts before and adds after, and remove
 * subtracts before.
 */
#include "RowStore.h"

#include "DailyTotals.h"
#include "PgStatement.h"
#include "PreparedStatements.h"
#include "SqlDialect.h"
#include "StoreChanges.h"
#include "StoreHealth.h"
#include "common/Cp949.h"

#include <QSqlError>
#include <QStringList>

RowStore::RowStore(QSqlDatabase db)
    : m_db(std::move(db))
    , m_postgres(SqlDialect(m_db).isPostgres())
{
}

QVariant RowStore::fitted(const FieldDef& field, const QVariant& value)
{
    // A null stays null, so a missing value is stored as NULL rather than as an empty text or a
    // zero.
    if (value.isNull())
        return value;
    switch (field.type) {
    case FieldType::Text:
        // Cut by Cp949::truncated to field.size; every other type is converted, never cut.
        return Cp949::truncated(value.toString(), field.size);
    case FieldType::Integer:
    case FieldType::AutoIncrement:
        return value.toInt();
    case FieldType::Float:
        return value.toDouble();
    case FieldType::Boolean:
        return value.toBool();
    case FieldType::Blob:
        return value.toString();
    }
    // Reached only for a field type outside the cases above; the value then goes in unchanged.
    return value;
}

Result<RowStore::Columns> RowStore::columnsOf(const TableDef& table, const QVariantMap& values)
{
    // fields, names and values are parallel lists filled in QVariantMap key order, which is
    // sorted, so index i describes one column in all three.
    Columns columns;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const FieldDef* f = table.field(it.key());
        if (!f)
            return Result<Columns>::failure(QStringLiteral("%1.%2: no such field").arg(table.name, it.key()));
        columns.fields << f;
        columns.names << SqlDialect::quoted(f->name);
        columns.values << fitted(*f, it.value());
    }
    return columns;
}

QSqlQuery& RowStore::prepared(const QString& statement)
{
    // Kept with the connection: prepared once however many RowStores use it,
    // and prepared again after the connection was closed and opened.
    return PreparedStatements::of(m_db).query(statement);
}

bool RowStore::refused(const QString& statement)
{
    // A damaged store is only read from, never written, until the restart.
    return !statement.startsWith(QLatin1String("SELECT")) && !StoreHealth::writesAllowed();
}

Result<QSqlQuery*> RowStore::run(const QString& statement, const QVariantList& bound)
{
    if (refused(statement))
        return Result<QSqlQuery*>::failure(StoreHealth::writeRefused());
    QSqlQuery& query = prepared(statement);
    for (int i = 0; i < bound.size(); ++i)
        query.bindValue(i, bound.at(i));
    if (!query.exec())
        return Result<QSqlQuery*>::failure(StoreHealth::note(query.lastError()));
    return &query;
}

Result<PgStatement*> RowStore::runOnPostgres(const QString& statement, const QVariantList& bound)
{
    if (refused(statement))
        return Result<PgStatement*>::failure(StoreHealth::writeRefused());
    PreparedStatements& statements = PreparedStatements::of(m_db);
    PgStatement* pg = statements.postgres(statement);
    if (!pg)
        return Result<PgStatement*>::failure(StoreHealth::note(statements.lastError()));
    if (!pg->exec(bound))
        return Result<PgStatement*>::failure(StoreHealth::note(pg->lastError()));
    return pg;
}

Result<qint64> RowStore::insert(const TableDef& table, const QVariantMap& values)
{
    const Result<Columns> columns = columnsOf(table, values);
    if (!columns)
        return Result<qint64>::failure(columns.error());
    // Example: values {Name: "Kim", Age: "30"} on table T give INSERT INTO "T" ("Age", "Name")
    // VALUES (?, ?) with 30 and "Kim" bound; an empty map gives DEFAULT VALUES.
    const QStringList marks(columns->names.size(), QStringLiteral("?"));
    const FieldDef* counter = table.autoIncrementField();
    QString statement = marks.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(SqlDialect::quoted(table.name))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(SqlDialect::quoted(table.name), columns->names.join(QLatin1String(", ")),
                   marks.join(QLatin1String(", ")));
    if (m_postgres && counter)
        statement += QStringLiteral(" RETURNING ") + SqlDialect::quoted(counter->name);
    // The path follows PreparedStatements rather than m_postgres; the Qt path still reads a
    // RETURNING row when m_postgres added one.
    const Result<qint64> id = PreparedStatements::of(m_db).isPostgres()
        ? insertOnPostgres(table, statement, columns->values)
        : insertThroughQt(table, statement, columns->values);
    // A failed insert, or a table whose totals are not kept, returns here with nothing more to do.
    if (!id || !DailyTotals::counts(table))
        return id;
    // The takings gain the new row from the values in hand, not read back.
    QVariantMap stored;
    for (qsizetype i = 0; i < columns->values.size(); ++i)
        stored.insert(columns->fields.at(i)->name, columns->values.at(i));
    // The row is already stored at this point; a totals error is still returned as the insert's
    // failure.
    if (Status s = DailyTotals::add(m_db, table, stored); !s)
        return Result<qint64>::failure(s.error());
    return id;
}

Result<qint64> RowStore::insertThroughQt(const TableDef& table, const QString& statement,
                                         const QVariantList& values)
{
    // StoreChanges hears of the table only after the statement has run successfully.
    const Result<QSqlQuery*> query = run(statement, values);
    if (!query)
        return Result<qint64>::failure(query.error());
    StoreChanges::written(m_db, {table.name});
    if (!table.autoIncrementField())
        return qint64(0);
    // On PostgreSQL the counter comes from the RETURNING row, and 0 when no row came back; on
    // SQLite it is read from lastInsertId.
    return m_postgres ? ((*query)->next() ? (*query)->value(0).toLongLong() : qint64(0))
                      : (*query)->lastInsertId().toLongLong();
}

Result<qint64> RowStore::insertOnPostgres(const TableDef& table, const QString& statement,
                                          const QVariantList& values)
{
    const Result<PgStatement*> pg = runOnPostgres(statement, values);
    if (!pg)
        return Result<qint64>::failure(pg.error());
    StoreChanges::written(m_db, {table.name});
    // Row 0, column 0 is the RETURNING value; without a counter there is no RETURNING, size() is 0
    // and the result is 0.
    const qint64 counter = (*pg)->size() > 0 ? (*pg)->value(0, 0).toLongLong() : 0;
    (*pg)->clear();
    return counter;
}

int RowStore::changed(const TableDef& table, int rows)
{
    // An update or delete that matched no row notifies nobody.
    if (rows > 0)
        StoreChanges::written(m_db, {table.name});
    return rows;
}

Result<int> RowStore::update(const TableDef& table, const QString& keyField, const QVariant& keyValue,
                             const QVariantMap& values)
{
    const Result<Columns> columns = columnsOf(table, values);
    const FieldDef* key = table.field(keyField);
    if (!columns || !key)
        return Result<int>::failure(columns ? QStringLiteral("%1.%2: no such field").arg(table.name, keyField)
                                            : columns.error());
    QStringList assignments;
    for (const QString& name : columns->names)
        assignments << name + QStringLiteral(" = ?");
    // Example: keyField "Num", keyValue 7, values {Name: "Lee"} give UPDATE "T" SET "Name" = ?
    // WHERE "Num" = ?, bound as ["Lee", 7]; the key value goes last to match the final mark.
    const QString statement = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                  .arg(SqlDialect::quoted(table.name), assignments.join(QLatin1String(", ")),
                                       SqlDialect::quoted(key->name));
    // The kept totals lose the rows as they were and gain them as they are,
    // found again by the new key when the change moved it.
    const bool movesTotals = DailyTotals::moves(table, values.keys());
    if (movesTotals) {
        // The rows are subtracted before the update runs, while their old values can still be
        // read.
        if (Status s = DailyTotals::fold(m_db, table, keyField, keyValue, -1); !s)
            return Result<int>::failure(s.error());
    }
    const Result<QSqlQuery*> query = run(statement, columns->values + QVariantList{keyValue});
    if (!query)
        return Result<int>::failure(query.error());
    const int rows = (*query)->numRowsAffected();
    if (movesTotals) {
        // names holds quoted names, so the key is looked up quoted; example: keyValue 7 with
        // values {Num: 9} adds the rows back under 9.
        const qsizetype moved = columns->names.indexOf(SqlDialect::quoted(key->name));
        const QVariant newKey = moved >= 0 ? columns->values.at(moved) : keyValue;
        if (Status s = DailyTotals::fold(m_db, table, keyField, newKey, 1); !s)
            return Result<int>::failure(s.error());
    }
    return changed(table, rows);
}

Result<int> RowStore::remove(const TableDef& table, const QString& keyField, const QVariant& keyValue)
{
    const FieldDef* key = table.field(keyField);
    if (!key)
        return Result<int>::failure(QStringLiteral("%1.%2: no such field").arg(table.name, keyField));
    const QString statement = QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                  .arg(SqlDialect::quoted(table.name), SqlDialect::quoted(key->name));
    if (DailyTotals::counts(table)) {
        // Subtracted before the DELETE, since the rows cannot be read once they are gone.
        if (Status s = DailyTotals::fold(m_db, table, keyField, keyValue, -1); !s)
            return Result<int>::failure(s.error());
    }
    const Result<QSqlQuery*> query = run(statement, {keyValue});
    if (!query)
        return Result<int>::failure(query.error());
    return changed(table, (*query)->numRowsAffected());
}

Result<QVariantMap> RowStore::fetchOne(const TableDef& table, const QString& keyField,
                                       const QVariant& keyValue)
{
    const FieldDef* key = table.field(keyField);
    if (!key)
        return Result<QVariantMap>::failure(QStringLiteral("%1.%2: no such field").arg(table.name, keyField));
    QStringList columns;
    // Every catalogue field in catalogue order, so result column i belongs to table.fields.at(i).
    for (const FieldDef& f : table.fields)
        columns << SqlDialect::quoted(f.name);
    QString statement = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(columns.join(QLatin1String(", ")), SqlDialect::quoted(table.name),
                                 SqlDialect::quoted(key->name));
    // With a counter the first row is the one with the lowest counter value; without one SQL
    // leaves the order open.
    if (const FieldDef* counter = table.autoIncrementField())
        statement += QStringLiteral(" ORDER BY ") + SqlDialect::quoted(counter->name);
    if (PreparedStatements::of(m_db).isPostgres())
        return fetchOneOnPostgres(table, statement, keyValue);
    const Result<QSqlQuery*> query = run(statement, {keyValue});
    if (!query)
        return Result<QVariantMap>::failure(query.error());
    QVariantMap row;
    // Only the first row is read; finish() below releases the rest of the result before the kept
    // query is used again.
    if ((*query)->next()) {
        for (int i = 0; i < table.fields.size(); ++i)
            row.insert(table.fields.at(i).name, (*query)->value(i));
    } else if ((*query)->lastError().isValid()) {
        // No row because the page could not be read is not "no row".
        const QString error = StoreHealth::note((*query)->lastError());
        (*query)->finish();
        return Result<QVariantMap>::failure(error);
    }
    (*query)->finish();
    return row;
}

Result<QVariantMap> RowStore::fetchOneOnPostgres(const TableDef& table, const QString& statement,
                                                 const QVariant& keyValue)
{
    const Result<PgStatement*> pg = runOnPostgres(statement, {keyValue});
    if (!pg)
        return Result<QVariantMap>::failure(pg.error());
    QVariantMap row;
    if ((*pg)->size() > 0) {
        for (int i = 0; i < table.fields.size(); ++i)
            row.insert(table.fields.at(i).name, (*pg)->value(0, i));
    }
    (*pg)->clear();
    return row;
}
