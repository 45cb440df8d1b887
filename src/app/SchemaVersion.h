#pragma once

#include "settings/Settings.h"

// The data version of the tables, kept in Hanvara.ini.
namespace SchemaVersion {

// Read before the tables are created: 4 when the key (or the whole file) is
// missing.
int readBeforeCreation(const Settings& settings);

// Read after the tables are created: 45 when the key (or the whole file) is
// missing. Returns the version the data had and writes the current one.
int recordCurrent(Settings& settings);

} // namespace SchemaVersion
