/*
 * Assembles an analysis statement from its parts, so the FROM part can also be reused inside
 * subqueries that have no ordering.
 */
#include "AnalysisSql.h"

#include "data/SqlDialect.h"

int AnalysisSql::columnOf(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString AnalysisSql::selectList() const
{
    QStringList parts;
    for (const AnalysisColumn& c : columns)
        parts << c.expression + QLatin1String(" AS ") + SqlDialect::quoted(c.name);
    return parts.join(QLatin1String(", "));
}

QString AnalysisSql::fromClause(const QStringList& extraWhere) const
{
    const QStringList terms = where + extraWhere;
    QString text = QLatin1String(" FROM ") + tables;
    if (!terms.isEmpty())
        text += QLatin1String(" WHERE ") + terms.join(QLatin1String(" AND "));
    if (!groupBy.isEmpty())
        text += QLatin1String(" GROUP BY ") + groupBy;
    return text;
}

QString AnalysisSql::select() const
{
    // ORDER BY is added only here, which keeps fromClause() usable inside a subquery.
    QString text = QLatin1String(distinct ? "SELECT DISTINCT " : "SELECT ") + selectList() + fromClause();
    if (!orderBy.isEmpty())
        text += QLatin1String(" ORDER BY ") + orderBy;
    return text;
}
