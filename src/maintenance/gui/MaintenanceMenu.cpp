#include "MaintenanceMenu.h"

#include "TFrmAutoBackup.h"
#include "TFrmBackup.h"
#include "TFrmDataRebuild.h"
#include "TFrmDownload.h"
#include "TFrmRestore.h"
#include "TFrmZipcodeDownload.h"
#include "app/SignInState.h"
#include "common/Clock.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "maintenance/AutomaticBackup.h"

#include <QAction>

namespace {

template <typename Dialog, typename... Arguments> void openDialog(Arguments&&... arguments)
{
    Dialog dialog(std::forward<Arguments>(arguments)...);
    dialog.exec();
}

void connectEntry(QAction* action, QWidget* owner, const std::function<void()>& open)
{
    if (!action)
        return;
    action->setEnabled(true);
    QObject::connect(action, &QAction::triggered, owner, open);
}

} // namespace

namespace MaintenanceMenu {

void wire(TDm& dm, QWidget* owner, const std::function<QAction*(const QString&)>& entry,
          const std::function<void()>& dataReplaced)
{
    connectEntry(entry(QStringLiteral("자료 백업")), owner,
                 [&dm, owner] { openDialog<TFrmBackup>(dm, owner); });
    connectEntry(entry(QStringLiteral("자료 복구")), owner,
                 [&dm, owner, dataReplaced] { openDialog<TFrmRestore>(dm, owner, dataReplaced); });
    connectEntry(entry(QStringLiteral("자료 정리")), owner,
                 [&dm, owner, dataReplaced] { openDialog<TFrmDataRebuild>(dm, owner, dataReplaced); });
    connectEntry(entry(QStringLiteral("유틸리티 다운로드")), owner,
                 [owner] { openDialog<TFrmDownload>(owner); });
    connectEntry(entry(QStringLiteral("우편번호 다운로드")), owner,
                 [&dm, owner] { openDialog<TFrmZipcodeDownload>(dm.database(), owner); });
}

void CheckAutomaticBackup(TDm& dm, QWidget* owner)
{
    if (!SignInState::current().SignedIn)
        return;
    const Result<bool> due = AutomaticBackup::claimIfDue(dm.database(), Clock::today());
    if (!due) {
        Dialogs::instance().error(owner, due.error());
        return;
    }
    if (*due)
        openDialog<TFrmAutoBackup>(dm, owner);
}

} // namespace MaintenanceMenu
