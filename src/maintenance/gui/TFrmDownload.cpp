/*
 * Makes a download window for the update utility. The server path and the local path both use the
 * utility's file name under the program folder, and the two texts are the messages for success and
 * failure. The last member is the step run once the file is stored.
 */
#include "TFrmDownload.h"

#include "common/FilePath.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"

#include <QFile>

namespace {

DownloadWindow::Target utilityTarget()
{
    const QString file = FilePath::join(ProgramFolders::programFolder(), ProgramFiles::utilityFileName());
    return {QStringLiteral("유틸리티 다운로드"),
            QStringLiteral("/upfile/") + ProgramFiles::utilityFileName(),
            file,
            QStringLiteral("받기가  완료 되었습니다."),
            QStringLiteral("서버에 파일이 없거나, 서버에 연결할 수 없습니다."),
            [file] {
                // These flags give rwx to the owner and r-x to the group and to others, the usual
                // 0755 mode. If it cannot be set, the failure is returned as a Status with the
                // user's message.
                const QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                    | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
                if (!QFile::setPermissions(file, executable))
                    return Status::failure(QStringLiteral("유틸리티를 실행 파일로 만들 수 없습니다."));
                return Status::success();
            }};
}

} // namespace

TFrmDownload::TFrmDownload(QWidget* parent)
    : DownloadWindow(utilityTarget(), parent)
{
}
