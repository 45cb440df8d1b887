#include "BackupJob.h"

#include "ArchiveProgressView.h"
#include "BackgroundJob.h"
#include "common/Clock.h"
#include "settings/ProgramFolders.h"

#include <QDir>

namespace BackupJob {

Result<DataArchiveResult> run(QSqlDatabase db, ArchiveProgressView* view, const QString& prefix,
                              bool includeHidden)
{
    Result<DataArchiveRequest> request = DataArchive::requestFromSetup(
        db, ProgramFolders::programFolder(), ProgramFolders::DataFolder(), Clock::now());
    if (!request)
        return Result<DataArchiveResult>::failure(request.error());
    DataArchiveRequest r = *request;
    r.prefix = prefix;
    r.includeHidden = includeHidden;
    view->setArchivePath(QDir::toNativeSeparators(DataArchive::archivePath(r)));
    const ArchiveProgressCallback progress = BackgroundJob::onReceiverThread<ArchiveProgress>(
        view, [view](const ArchiveProgress& p) { view->showProgress(p); });
    return BackgroundJob::run<Result<DataArchiveResult>>(
        [r, progress] { return DataArchive::MakeDataArchive(r, progress); });
}

QString packedText(int fileCount)
{
    return QString::number(fileCount) + QStringLiteral(" 개의 파일을 압축하였습니다.");
}

} // namespace BackupJob
