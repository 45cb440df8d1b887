/*
 * Turns query results and table contents into lists of text lines, so tests can compare whole
 * tables with one equality. rowsAsText and catalogueRowsAsText join each row's values with "|".
 * databaseAsText adds the SQLite schema to the rows of every table.
 */
#include "TableText.h"

#include "data/SqlDialect.h"

#include <QSqlQuery>
#include <QSqlRecord>

QStringList rowsAsText(const QSqlDatabase& db, const QString& statement)
{
    QStringList out;
    QSqlQuery q(db);
    if (!q.exec(statement))
        return {QStringLiteral("error")};
    while (q.next()) {
        QStringList fields;
        // The column count comes from the current record, so each line holds all of the row's
        // columns.
        for (int i = 0; i < q.record().count(); ++i)
            fields << q.value(i).toString();
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

QStringList columnNames(const QSqlDatabase& db, const QString& table)
{
    QStringList names;
    const QSqlRecord record = db.record(table);
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

QStringList databaseAsText(const QSqlDatabase& db)
{
    // The schema is read from sqlite_master, which SQLite keeps. On another engine this part
    // becomes the line "error", followed by the table rows.
    QStringList out
        = rowsAsText(db, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
    for (const QString& table : db.tables())
        out << table << rowsAsText(db, QStringLiteral("SELECT * FROM \"%1\"").arg(table));
    return out;
}

QStringList catalogueRowsAsText(const QSqlDatabase& db, const TableDef& table)
{
    QStringList order;
    // Each field name is quoted for the SQL dialect. The same list serves as the column list and
    // the sort key, so rows are ordered by every field in turn.
    for (const QString& name : table.fieldNames())
        order << SqlDialect::quoted(name);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                        .arg(order.join(QLatin1String(", ")), SqlDialect::quoted(table.name))))
        return {QStringLiteral("error: ") + table.name};
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < table.fields.size(); ++i) {
            const QVariant value = query.value(i);
            if (value.isNull())
                values << QStringLiteral("NULL");
            else if (table.fields.at(i).type == FieldType::Float)
                values << QString::number(value.toDouble(), 'g', 17);
            else
                values << value.toString();
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}
