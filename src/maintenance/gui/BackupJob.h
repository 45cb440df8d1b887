#pragma once

#include "maintenance/DataArchive.h"

class ArchiveProgressView;
class TDm;

// A backup of this run's data folder into the backup folder of the settings,
// packed on a worker thread with its progress shown in the view.
namespace BackupJob {

enum class Copy
{
    Backup,
    Safety, // the restore's "Auto_" copy (DataArchive::safetyCopy)
};

Result<DataArchiveResult> run(TDm& dm, ArchiveProgressView* view, Copy copy = Copy::Backup);

} // namespace BackupJob
