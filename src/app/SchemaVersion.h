#pragma once

#include "settings/Settings.h"

#include <QSqlDatabase>

// The data version of the tables, kept in Hanvara.ini, and for a store on a
// server in the store as well (StoreDataVersion), which then decides.
namespace SchemaVersion {

// Read before the tables are created: 4 when the key (or the whole file) is
// missing.
int readBeforeCreation(const Settings& settings);

// Read after the tables are created: 45 when the key (or the whole file) is
// missing. Returns the version the data had and writes the current one.
int recordCurrent(Settings& settings);

// The same for the store `db` works on.
int readBeforeCreation(const Settings& settings, const QSqlDatabase& db);
int recordCurrent(Settings& settings, const QSqlDatabase& db);

} // namespace SchemaVersion
