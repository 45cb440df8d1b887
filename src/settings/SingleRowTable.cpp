/*
 * Reads and writes the single row of a catalogue table with SQL built from the table's field list.
 * first selects every catalogue field, quoted, ordered by the auto-increment counter when the
 * table has one. It then maps the first row's values by field name. store inserts through RowStore
 * when the counter is 0 and otherwise updates the row with that counter.
 */
#include "SingleRowTable.h"

#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"

#include <QSqlError>
#include <QSqlQuery>

Result<QVariantMap> SingleRowTable::first(QSqlDatabase db, const TableDef& table)
{
    QStringList columns;
    for (const FieldDef& f : table.fields)
        columns << SqlDialect::quoted(f.name);
    QString statement = QStringLiteral("SELECT %1 FROM %2")
                            .arg(columns.join(QLatin1String(", ")), SqlDialect::quoted(table.name));
    // With a counter, "first" is the row with the lowest counter when several rows exist; without
    // one, the order is whatever the database returns.
    if (const FieldDef* counter = table.autoIncrementField())
        statement += QStringLiteral(" ORDER BY ") + SqlDialect::quoted(counter->name);

    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(statement))
        return Result<QVariantMap>::failure(StoreHealth::note(query.lastError()));
    QVariantMap row;
    // No row leaves the map empty, which is still a success.
    if (query.next()) {
        // Position i matches field i because the column list was built from the same fields in the
        // same order.
        for (int i = 0; i < table.fields.size(); ++i)
            row.insert(table.fields.at(i).name, query.value(i));
    }
    return row;
}

Result<qint64> SingleRowTable::store(QSqlDatabase db, const TableDef& table, qint64 counter,
                                     const QVariantMap& values)
{
    RowStore store(std::move(db));
    // Counter 0 means the row was never stored, so a new row is inserted and its counter returned.
    if (counter == 0)
        return store.insert(table, values);
    const FieldDef* counterField = table.autoIncrementField();
    if (!counterField)
        return Result<qint64>::failure(QStringLiteral("%1: no counter field").arg(table.name));
    const Result<int> changed = store.update(table, counterField->name, counter, values);
    if (!changed)
        return Result<qint64>::failure(changed.error());
    // The update succeeded but touched nothing, so the row was deleted since it was read; this is
    // reported instead of silently inserting.
    if (*changed == 0)
        return Result<qint64>::failure(
            QStringLiteral("%1: row %2 no longer exists").arg(table.name).arg(counter));
    return counter;
}
