#pragma once

#include "ArchiveProgress.h"
#include "common/Result.h"
#include "data/DataStore.h"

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
    StopRequest stop; // a stop leaves no archive and no work files
    // A store on a server goes in as pg_dump's file (ServerDump) in place of
    // the data folder's database; the folder's other files as ever.
    std::optional<PostgresTarget> server;
};

struct DataArchiveResult
{
    QString archivePath;
    int fileCount = 0;
};

namespace DataArchive {

// A request for the backup folder of the settings row (BackupPath), for the
// store `db` works on.
Result<DataArchiveRequest> requestFromSetup(QSqlDatabase db, const QString& programFolder,
                                            const QString& dataFolder, const QDateTime& now);

// The same request for the restore's safety copy: every file of the data
// folder, hidden ones included, into an "Auto_" archive.
DataArchiveRequest safetyCopy(DataArchiveRequest request);

QString backupFolder(const QString& backupPath, const QString& programFolder);
// The archive's path: the backup folder, the prefix, "YYMMDD_hhmm" and ".zip".
QString archivePath(const DataArchiveRequest& request);
// "12 개의 파일을 압축하였습니다.": the report of a finished backup.
QString packedText(int fileCount);
// Files with the extension of an archive format are stored, not compressed.
bool storedWithoutCompression(const QString& fileName);

// Removes all but the newest `keep` backups ("YYMMDD_hhmm.zip") of the
// folder; the restore's "Auto_" copies and other files stay. The result
// names the files removed; a failure names the first that could not be.
Result<QStringList> keepNewest(const QString& folder, int keep);

// The archive of an earlier backup with the same name goes to the trash,
// once the new one is complete.
Result<DataArchiveResult> MakeDataArchive(const DataArchiveRequest& request,
                                          const ArchiveProgressCallback& progress = {});

} // namespace DataArchive
