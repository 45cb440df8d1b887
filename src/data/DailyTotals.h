#pragma once

#include "TableDef.h"
#include "common/Result.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

// The takings kept by day in the table DayTotal, so that a year of takings
// reads a few thousand totals instead of every visit and sale of the year.
// Each row holds, for one day and the month the rows give that day, one kind
// of total (Source) of one item: the number of rows and their amount.
//
// RowStore keeps them in step: every insert, update or delete of visit or
// sale rows adds or takes away the rows' share with an upsert
// (`"Cnt" = "Cnt" + excluded."Cnt"`), in the statement's transaction, so two
// counters writing at once both count. Rows written past RowStore (an import)
// are added up by `rebuild`.
namespace DailyTotals {

// Kinds of total (the column Source).
inline const QString treatmentsByPayKind = QStringLiteral("P"); // Item: the visit's payment kind
inline const QString treatmentsByName = QStringLiteral("T"); // Item: the treatment's name
inline const QString salesByPayKind = QStringLiteral("S"); // Item: the sale's payment kind

// Whether rows of this table count into the totals.
bool counts(const TableDef& table);
// Whether a change of these fields of the table's rows moves a total.
bool moves(const TableDef& table, const QStringList& fieldNames);

// Adds (`sign` 1) or takes away (-1) the share of the rows of `table` whose
// `keyField` equals `keyValue`. Run inside the transaction of the write.
Status fold(const QSqlDatabase& db, const TableDef& table, const QString& keyField, const QVariant& keyValue,
            int sign);

// Adds the share of one new row of `table`, given as its stored values by
// the catalogue's field names (a field left out is NULL). Run inside the
// transaction of the insert.
Status add(const QSqlDatabase& db, const TableDef& table, const QVariantMap& row);

// Sets every total from the rows, in one transaction of its own.
Status rebuild(const QSqlDatabase& db);

} // namespace DailyTotals
