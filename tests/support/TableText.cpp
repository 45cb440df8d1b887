#include "TableText.h"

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
    QStringList out
        = rowsAsText(db, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
    for (const QString& table : db.tables())
        out << table << rowsAsText(db, QStringLiteral("SELECT * FROM \"%1\"").arg(table));
    return out;
}
