/*
 * Decides from a stored last-backup day and interval whether a backup is due; claimIfDue stores
 * today as that day before answering true.
 */
#include "AutomaticBackup.h"

#include "settings/StoreSettings.h"

namespace AutomaticBackup {

bool isDue(const QString& lastBackupDay, int intervalDays, const QDate& today)
{
    if (lastBackupDay.trimmed().isEmpty())
        return intervalDays <= 0;
    const QDate last = QDate::fromString(lastBackupDay.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!last.isValid())
        return true;
    // qAbs makes a day in the future count as well; with interval 7, six days apart is not due and
    // seven is.
    return qAbs(last.daysTo(today)) >= intervalDays;
}

Result<bool> claimIfDue(QSqlDatabase db, const QDate& today)
{
    const Result<SetupRow> loaded = StoreSettings::read(db);
    if (!loaded)
        return Result<bool>::failure(loaded.error());
    SetupRow row = *loaded;
    if (!isDue(row.BackupDate, row.BackupChk, today))
        return false;
    row.BackupDate = today.toString(QStringLiteral("yyyy-MM-dd"));
    if (const Result<qint64> saved = StoreSettings::store(db, row); !saved)
        return Result<bool>::failure(saved.error());
    return true;
}

} // namespace AutomaticBackup
