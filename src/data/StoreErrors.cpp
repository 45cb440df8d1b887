/*
 * Counts a failure as a full disk when SQLite's own code says so, or when the folder's disk has
 * under 1,048,576 bytes free.
 */
#include "StoreErrors.h"

#include <QStorageInfo>

namespace {

constexpr qint64 almostFull = 1 << 20;
const QString sqliteFull = QStringLiteral("13"); // SQLITE_FULL

} // namespace

namespace StoreErrors {

bool isDiskFull(const QSqlError& error, const QString& folder)
{
    if (error.nativeErrorCode() == sqliteFull)
        return true;
    const QStorageInfo disk(folder);
    return disk.isValid() && disk.bytesAvailable() < almostFull;
}

} // namespace StoreErrors
