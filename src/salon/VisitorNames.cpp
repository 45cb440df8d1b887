/*
 * Lists the visitor names for one customer from a single query on Gomast2.
 */
#include "VisitorNames.h"

#include "data/SqlDialect.h"

#include <QSqlQuery>

Result<QStringList> VisitorNames::of(QSqlDatabase db, const QString& gono, const QString& customerName)
{
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
            .arg(SqlDialect::quoted(QStringLiteral("Name2")), SqlDialect::quoted(QStringLiteral("Gomast2")),
                 SqlDialect::quoted(QStringLiteral("Gono")), SqlDialect::quoted(QStringLiteral("No"))));
    query.addBindValue(gono);
    if (!query.exec())
        return Result<QStringList>::failure(QStringLiteral("가족 자료를 읽지 못했습니다."));
    // The customer's own name comes first even when no family rows exist, and the family names
    // follow sorted by No. A failed query returns an error, not the customer's own name alone.
    QStringList names{customerName};
    while (query.next())
        names << query.value(0).toString();
    return names;
}
