/*
 * Fills a scratch database with two customers and two visits through RowStore, and builds a SELECT
 * of every catalogue field of a table so that tests can read those rows back through different
 * paths.
 */
#include "EveryKindOfRow.h"

#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/TableCatalogue.h"

namespace EveryKindOfRow {

// The inserts are chained with &&, so the first failure skips the rest and add returns false. The
// second customer sets only its key, leaving every other field empty.
bool add(const QSqlDatabase& db)
{
    RowStore store(db);
    const TableDef& goMast = TableCatalogue::get(QStringLiteral("GoMast"));
    const TableDef& inout = TableCatalogue::get(QStringLiteral("Inout"));
    return store.insert(goMast,
                        {{"Gono", "00001"},
                         {"Name", QStringLiteral("김하늘")},
                         {"Amount", 1234567.5},
                         {"Point", -0.25},
                         {"Incount", 3},
                         {"LastVisit", "2026-12-01"}})
        && store.insert(goMast, {{"Gono", "00002"}})
        && store.insert(inout,
                        {{"Gono", "00001"}, {"GDate", "2026-11-30"}, {"Pay", 30000.0}, {"CntFlag", "3"}})
        && store.insert(inout,
                        {{"Gono", "00001"},
                         {"GDate", "2026-12-01"},
                         {"Pay", 0.1},
                         {"HairStyle", QStringLiteral("일반 퍼머 '긴'")}});
}

// where is pasted in as raw SQL, and ORDER BY 1 sorts on the first listed column, so every reading
// path returns the rows in the same order.
QString allOf(const char* table, const char* where)
{
    const TableDef& def = TableCatalogue::get(QLatin1String(table));
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY 1")
        .arg(SqlDialect::columnList(def), SqlDialect::quoted(def.name), QLatin1String(where));
}

} // namespace EveryKindOfRow
