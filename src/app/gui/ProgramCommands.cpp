#include "ProgramCommands.h"

#include "common/gui/Dialogs.h"
#include "maintenance/gui/TFrmDownload.h"
#include "maintenance/gui/TFrmHelpDown.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"
#include "settings/SignInState.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

template <typename Window> void offerDownload(QWidget* owner)
{
    Window window(owner);
    window.exec();
}

} // namespace

namespace ProgramCommands {

void OpenHelp(QWidget* owner)
{
    const QString folder = ProgramFolders::programFolder();
    const QString help = QDir(folder).filePath(ProgramFiles::helpFileName());
    if (QFileInfo::exists(help)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(help));
        return;
    }
    if (Dialogs::instance().askYesNo(owner, QStringLiteral("도움말 파일이 없습니다. \r다운로드 할까요?")))
        offerDownload<TFrmHelpDown>(owner);
}

bool RunUpdateUtility(QWidget* owner)
{
    const QString folder = ProgramFolders::programFolder();
    if (!QFileInfo::exists(QDir(folder).filePath(ProgramFiles::utilityFileName()))) {
        if (Dialogs::instance().askYesNo(
                owner, QStringLiteral("업데이트 유틸리티가 없습니다.\r\r유틸리티를 다운로드 할까요?")))
            offerDownload<TFrmDownload>(owner);
        return false;
    }
    const QString programName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (Status s = ProgramFiles::startUpdateUtility(folder, programName); !s) {
        Dialogs::instance().error(owner, s.error());
        return false;
    }
    SignInState::current().SignedIn = false;
    return true;
}

} // namespace ProgramCommands
