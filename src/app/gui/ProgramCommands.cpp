/*
 * Runs the program-level commands: the help file, the update utility and the choice of store. The
 * help and update commands first look for their file in the program folder. When the file is
 * missing, they ask whether to open the matching download window. OpenDbConnect lets the user
 * choose a store, tests a server choice, and writes the choice to the store alias for the next
 * start.
 */
#include "ProgramCommands.h"

#include "TFrmDbConnect.h"
#include "app/DataFolderResolver.h"
#include "app/StoreConnection.h"
#include "common/FilePath.h"
#include "common/gui/Dialogs.h"
#include "maintenance/gui/TFrmDownload.h"
#include "maintenance/gui/TFrmHelpDown.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"
#include "settings/SignInState.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

// The download window is modal and lives on the stack, so it is destroyed when exec returns,
// whatever the user chose.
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
    const QString help = FilePath::join(folder, ProgramFiles::helpFileName());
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
    if (!QFileInfo::exists(FilePath::join(folder, ProgramFiles::utilityFileName()))) {
        if (Dialogs::instance().askYesNo(
                owner, QStringLiteral("업데이트 유틸리티가 없습니다.\r\r유틸리티를 다운로드 할까요?")))
            offerDownload<TFrmDownload>(owner);
        // Returns false even after a download, so the main window stays open and the user must
        // pick the command again to start the newly fetched utility.
        return false;
    }
    const QString programName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (Status s = ProgramFiles::startUpdateUtility(folder, programName); !s) {
        Dialogs::instance().error(owner, s.error());
        return false;
    }
    // Clearing SignedIn is the signal TFrmCustomer::runUpdateUtility uses to close the main window
    // once the utility has started.
    SignInState::current().SignedIn = false;
    return true;
}

void OpenDbConnect(QWidget* owner)
{
    const QString folder = ProgramFolders::programFolder();
    // The window starts from the server settings the alias file holds and shows no error text.
    TFrmDbConnect window(StoreAlias::readServer(folder), QString(), owner);
    if (window.exec() != QDialog::Accepted)
        return;
    const std::optional<PostgresTarget> chosen = window.chosen();
    // An empty choice means the store on this computer and is not tested. A server that cannot be
    // reached is still kept if the user answers Yes.
    if (chosen) {
        const Status reached = StoreConnection::test(*chosen);
        if (!reached
            && !Dialogs::instance().askYesNo(
                owner, reached.error() + QStringLiteral("\n\n연결되지 않는 설정입니다. 그래도 저장할까요?")))
            return;
    }
    if (Status written = StoreAlias::writeServer(folder, chosen); !written) {
        Dialogs::instance().error(owner, written.error());
        return;
    }
    Dialogs::instance().inform(
        owner,
        QStringLiteral("저장했습니다. 다음에 프로그램을 시작할 때부터 이 연결을 씁니다.\n"
                       "(자료는 옮겨지지 않습니다.)"));
}

} // namespace ProgramCommands
