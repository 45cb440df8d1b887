#pragma once

#include "common/Result.h"
#include "data/TableDef.h"

#include <QSqlDatabase>

// Brings the tables of a restored archive (an older installation's files
// imported, or a store of an earlier release of this program) to the current
// layout. The archive does not say which release wrote it, so the data
// version is read from the columns the tables have.
namespace LegacyUpgrade {

int dataVersionOf(const QSqlDatabase& db);
// Runs the upgrade steps of that version around the creation of missing tables.
Status upgrade(QSqlDatabase db, const CreationContext& context);

} // namespace LegacyUpgrade
