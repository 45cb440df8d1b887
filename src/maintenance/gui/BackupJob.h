#pragma once

#include "maintenance/DataArchive.h"

#include <QSqlDatabase>

class ArchiveProgressView;

// A backup of this run's data folder into the backup folder of the settings,
// packed on a worker thread with its progress shown in the view.
namespace BackupJob {

Result<DataArchiveResult> run(QSqlDatabase db, ArchiveProgressView* view, const QString& prefix = {},
                              bool includeHidden = false);

// " 12 개의 파일을 압축하였습니다." style report of a finished backup.
QString packedText(int fileCount);

} // namespace BackupJob
