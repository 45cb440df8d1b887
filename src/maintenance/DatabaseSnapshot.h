#pragma once

#include "common/Result.h"

#include <QMap>
#include <QString>

// Whole-database copies through SQLite's online backup, which copies the
// committed state of one moment (the write-ahead log included) and writes the
// target in one transaction, while the program keeps both files open.
namespace DatabaseSnapshot {

// A consistent copy of a database into a new single file.
Status write(const QString& databasePath, const QString& copyPath);

// Replaces the whole content of an existing database with another's, in one
// transaction of the target: a crash leaves the old content or the new one.
// Connections open on the target see the new content at their next read.
// The two databases must have the same page size (see pageSize()).
Status replaceContent(const QString& sourcePath, const QString& targetPath);

// The number of rows of every table of a database file, by table name.
Result<QMap<QString, qint64>> rowCounts(const QString& databasePath);

// The page size of a database file; 0 when it cannot be read.
int pageSize(const QString& databasePath);
// Rewrites a database not in write-ahead mode with another page size.
Status setPageSize(const QString& databasePath, int pageSize);

} // namespace DatabaseSnapshot
