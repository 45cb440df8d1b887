#pragma once

#include "maintenance/DataArchive.h"

#include <functional>

class ArchiveProgressView;
class BackgroundJob;
class JobControl;
class TDm;

// A backup of this run's data folder into the backup folder of the settings,
// packed off the window's thread with its progress shown in the view.
namespace BackupJob {

enum class Copy
{
    Backup,
    Safety, // the restore's "Auto_" copy (DataArchive::safetyCopy)
};

using Done = std::function<void(const Result<DataArchiveResult>&)>;

// Starts the backup; `done` gets its outcome on the window's thread (at
// once when the settings name no usable backup).
void start(TDm& dm, ArchiveProgressView* view, Copy copy, Done done);

// A progress callback for work on a job's thread that shows each report in the view.
ArchiveProgressCallback shownIn(ArchiveProgressView* view, JobControl& job);

} // namespace BackupJob
