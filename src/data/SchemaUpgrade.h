#pragma once

#include "TableCreation.h"

#include <QSqlDatabase>

// Brings the tables of an older release up to the current layout, in two
// groups around CreateMissingTables, each step guarded by the data version
// the tables had. No step reports anything: a step whose change is present
// already (or that fails for another reason) is left and the next one runs.
namespace SchemaUpgrade {

// Drops or restructures tables so that creation rebuilds them: the postal
// code book of an old layout, the counter of Account and its indexes, the
// text size of Emoticon.
void UpgradeBeforeCreation(QSqlDatabase db, int version);

// Adds the columns of later releases to tables that existed before this run;
// tables created in this run (createdNow) are skipped.
void UpgradeAfterCreation(QSqlDatabase db, int version, const CreatedNowMarkers& createdNow);

} // namespace SchemaUpgrade
