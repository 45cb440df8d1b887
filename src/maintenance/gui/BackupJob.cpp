/*
 * Starts a backup, or the restore's safety copy, on a job thread and forwards its progress to an
 * ArchiveProgressView. start() builds the request from the stored setup and shows the target path.
 * It then runs MakeDataArchive with a callback from shownIn() that posts each report to the view.
 */
#include "BackupJob.h"

#include "ArchiveProgressView.h"
#include "common/BackgroundJob.h"
#include "common/Clock.h"
#include "data/TDm.h"
#include "settings/ProgramFolders.h"

#include <QDir>

namespace BackupJob {

void start(TDm& dm, ArchiveProgressView* view, Copy copy, Done done)
{
    Result<DataArchiveRequest> request = DataArchive::requestFromSetup(
        dm.database(), ProgramFolders::programFolder(), ProgramFolders::DataFolder(), Clock::now());
    // A setup with no usable backup calls done right away, on this thread, and no job starts.
    if (!request) {
        done(Result<DataArchiveResult>::failure(request.error()));
        return;
    }
    const DataArchiveRequest r = copy == Copy::Safety ? DataArchive::safetyCopy(*request) : *request;
    view->setArchivePath(QDir::toNativeSeparators(DataArchive::archivePath(r)));
    // The request is captured by copy because the job outlives this frame.
    BackgroundJob::start<Result<DataArchiveResult>>(
        view, [r, view](JobControl& job) { return DataArchive::MakeDataArchive(r, shownIn(view, job)); },
        std::move(done));
}

ArchiveProgressCallback shownIn(ArchiveProgressView* view, JobControl& job)
{
    // The callback keeps a reference to `job`, so it is only valid while the job lives; each
    // report is copied into the posted call.
    return [view, &job](const ArchiveProgress& progress) {
        job.post([view, progress] { view->showProgress(progress); });
    };
}

} // namespace BackupJob
