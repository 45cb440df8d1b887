#pragma once

#include "AnalysisColumn.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

// The SQL of one analysis, kept in parts so that the result can be read a
// page at a time, counted and summed over the same rows: the columns, the
// tables, the WHERE terms with their bound values, the grouping and the order.
struct AnalysisSql
{
    QList<AnalysisColumn> columns;
    QString tables;
    QStringList where; // joined with AND
    QVariantList bound; // the values of the placeholders of `where`, in order
    QString groupBy; // the GROUP BY list; empty: none
    QString orderBy; // the ORDER BY list; ends with the key, so the order is total
    QString key; // the expression that names one row of the result; empty for grouped kinds
    bool distinct = false;

    int columnOf(const QString& name) const; // case-insensitive; -1 when absent
    QString selectList() const; // "expr AS "name", ..."
    // FROM, WHERE and GROUP BY with `extraWhere` added to the terms.
    QString fromClause(const QStringList& extraWhere = {}) const;
    QString select() const; // the whole statement, ordered
};
