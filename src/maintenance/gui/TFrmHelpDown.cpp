/*
 * Points a download window at the help file on the server and at its place in the program folder.
 * The empty last member means no step runs after the file is stored.
 */
#include "TFrmHelpDown.h"

#include "common/FilePath.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"

TFrmHelpDown::TFrmHelpDown(QWidget* parent)
    : DownloadWindow({QStringLiteral("도움말 다운로드"),
                      QStringLiteral("/help/hanvara.chm"),
                      FilePath::join(ProgramFolders::programFolder(), ProgramFiles::helpFileName()),
                      QStringLiteral("받기가  완료 되었습니다."),
                      QStringLiteral("서버에 파일이 없거나, 서버에 연결할 수 없습니다."),
                      {}},
                     parent)
{
}
