#include "BackupJob.h"

#include "ArchiveProgressView.h"
#include "BackgroundJob.h"
#include "common/Clock.h"
#include "data/TDm.h"
#include "settings/ProgramFolders.h"

#include <QDir>

namespace BackupJob {

Result<DataArchiveResult> run(TDm& dm, ArchiveProgressView* view, Copy copy)
{
    Result<DataArchiveRequest> request = DataArchive::requestFromSetup(
        dm.database(), ProgramFolders::programFolder(), ProgramFolders::DataFolder(), Clock::now());
    if (!request)
        return Result<DataArchiveResult>::failure(request.error());
    const DataArchiveRequest r = copy == Copy::Safety ? DataArchive::safetyCopy(*request) : *request;
    view->setArchivePath(QDir::toNativeSeparators(DataArchive::archivePath(r)));
    const ArchiveProgressCallback progress = BackgroundJob::onReceiverThread<ArchiveProgress>(
        view, [view](const ArchiveProgress& p) { view->showProgress(p); });
    return BackgroundJob::run<Result<DataArchiveResult>>(
        [r, progress] { return DataArchive::MakeDataArchive(r, progress); });
}

} // namespace BackupJob
