#pragma once

#include "common/Result.h"

#include <QDate>
#include <QSqlDatabase>

// Whether the automatic backup at closing is due: when the distance between
// the day of the last one and today, in either direction, has reached the
// interval in days. An empty day counts as today; a day that cannot be read
// makes the backup due.
namespace AutomaticBackup {

bool isDue(const QString& lastBackupDay, int intervalDays, const QDate& today);

// When due, records today as the day of the last automatic backup (before the
// backup runs, so that a failed one also counts) and answers true.
Result<bool> claimIfDue(QSqlDatabase db, const QDate& today);

} // namespace AutomaticBackup
