#pragma once

#include "common/Result.h"

#include <QString>

// A consistent copy of an SQLite database that may be open and written by
// the program at the same time: SQLite's online backup copies the committed
// state of one moment (the write-ahead log included) into a new single file.
namespace DatabaseSnapshot {

Status write(const QString& databasePath, const QString& copyPath);

} // namespace DatabaseSnapshot
