#pragma once

#include "ArchiveProgress.h"
#include "common/Result.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// Packs every file of the data folder (no sub-folders) into one zip archive
// named after the date and time, in the backup folder. The database goes in
// as a consistent copy taken while the program keeps it open; its
// write-ahead log and shared-memory files stay out.
struct DataArchiveRequest
{
    QString backupPath; // the setting; empty: "Backup" in the program folder
    QString programFolder;
    QString dataFolder;
    QDateTime now;
    QString prefix; // "Auto_" for the restore's safety copy
    bool includeHidden = false;
};

struct DataArchiveResult
{
    QString archivePath;
    int fileCount = 0;
};

namespace DataArchive {

// A request for the backup folder of the settings row (BackupPath).
Result<DataArchiveRequest> requestFromSetup(QSqlDatabase db, const QString& programFolder,
                                            const QString& dataFolder, const QDateTime& now);

QString backupFolder(const QString& backupPath, const QString& programFolder);
// The archive's path: the backup folder, the prefix, "YYMMDD_hhmm" and ".zip".
QString archivePath(const DataArchiveRequest& request);
// Files with the extension of an archive format are stored, not compressed.
bool storedWithoutCompression(const QString& fileName);

// The archive of an earlier backup with the same name goes to the trash,
// once the new one is complete.
Result<DataArchiveResult> MakeDataArchive(const DataArchiveRequest& request,
                                          const ArchiveProgressCallback& progress = {});

} // namespace DataArchive
