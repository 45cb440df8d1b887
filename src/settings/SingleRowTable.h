#pragma once

#include "common/Result.h"
#include "data/TableDef.h"

#include <QSqlDatabase>
#include <QVariantMap>

// Reading and writing the one row of a table that holds a single row (the
// settings row, the store's business data). Field names come from the
// catalogue; every value is a bound parameter.
class SingleRowTable
{
public:
    // The first row in counter order, field name to value; an empty map when
    // the table has no row.
    static Result<QVariantMap> first(QSqlDatabase db, const TableDef& table);

    // One statement: changes the row whose counter is `counter`, or stores a
    // new row when counter is 0. The result is the counter of the row.
    static Result<qint64> store(QSqlDatabase db, const TableDef& table, qint64 counter,
                                const QVariantMap& values);
};
