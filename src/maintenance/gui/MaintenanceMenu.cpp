/*
 * Registers the maintenance commands in the command table and runs the automatic backup check when
 * the main window closes. Each command opens its window modally through openDialog. Restore and
 * rebuild also get a callback that announces a change through TDm. CheckAutomaticBackup opens the
 * backup window only after its three checks pass in turn.
 */
#include "MaintenanceMenu.h"

#include "TFrmAutoBackup.h"
#include "TFrmBackup.h"
#include "TFrmDataRebuild.h"
#include "TFrmDownload.h"
#include "TFrmRestore.h"
#include "TFrmStoreMove.h"
#include "TFrmZipcodeDownload.h"
#include "common/Clock.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "maintenance/AutomaticBackup.h"
#include "maintenance/ChangesSinceBackup.h"
#include "settings/CommandIds.h"
#include "settings/ProgramFolders.h"
#include "settings/SignInState.h"
#include "shell/gui/CommandTable.h"

#include <QAction>

namespace {

// Builds the dialog on the stack and blocks in exec() until it closes.
template <typename Dialog, typename... Arguments> void openDialog(Arguments&&... arguments)
{
    Dialog dialog(std::forward<Arguments>(arguments)...);
    dialog.exec();
}

} // namespace

namespace MaintenanceMenu {

void RegisterCommands(CommandTable& table)
{
    // Returns a callback that keeps a reference to the TDm and announces a change with an empty
    // argument.
    const auto allChanged = [](TDm& dm) { return [&dm] { dm.announceChange({}); }; };
    table.add(CommandIds::backup,
              [](const CommandContext& context) { openDialog<TFrmBackup>(context.dm, context.owner); });
    table.add(CommandIds::restore, [allChanged](const CommandContext& context) {
        openDialog<TFrmRestore>(context.dm, context.owner, allChanged(context.dm));
    });
    table.add(CommandIds::storeMove,
              [](const CommandContext& context) { openDialog<TFrmStoreMove>(context.dm, context.owner); });
    table.add(CommandIds::rebuild, [allChanged](const CommandContext& context) {
        openDialog<TFrmDataRebuild>(context.dm, context.owner, allChanged(context.dm));
    });
    table.add(CommandIds::utilityDownload,
              [](const CommandContext& context) { openDialog<TFrmDownload>(context.owner); });
    table.add(CommandIds::zipcodeDownload, [](const CommandContext& context) {
        openDialog<TFrmZipcodeDownload>(context.dm, context.owner);
    });
}

void CheckAutomaticBackup(TDm& dm, QWidget* owner)
{
    // The checks run in turn, so claimIfDue is reached only when a user signed in and something
    // changed since the last backup.
    if (!SignInState::current().SignedIn)
        return;
    // Nothing written since the last backup: its archive holds it all.
    if (!ChangesSinceBackup::pending(ProgramFolders::programFolder()))
        return;
    const Result<bool> due = AutomaticBackup::claimIfDue(dm.database(), Clock::today());
    // A failed check shows its error, and no backup runs.
    if (!due) {
        Dialogs::instance().error(owner, due.error());
        return;
    }
    if (*due)
        openDialog<TFrmAutoBackup>(dm, owner);
}

} // namespace MaintenanceMenu
