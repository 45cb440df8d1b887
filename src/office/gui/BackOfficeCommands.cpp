/*
 * Registers two commands, each opening a modal screen with the context's data module, program
 * folder and owner. The attendance screen gets a callback that starts the clock synchronisation
 * only when a starter was given.
 */
#include "BackOfficeCommands.h"

#include "TFrmCheck.h"
#include "TFrmGoodsImport.h"
#include "data/TDm.h"
#include "settings/CommandIds.h"
#include "shell/gui/CommandTable.h"

void RegisterBackOfficeCommands(CommandTable& table, ClockSyncStarter startClockSync)
{
    table.add(CommandIds::attendance, [startClockSync](const CommandContext& context) {
        const QString folder = context.programFolder;
        TFrmCheck screen(
            context.dm,
            [startClockSync, folder](QObject* owner) {
                if (startClockSync)
                    startClockSync(owner, folder);
            },
            context.owner);
        screen.exec();
    });
    table.add(CommandIds::purchasing, [](const CommandContext& context) {
        TFrmGoodsImport screen(context.dm, context.programFolder, context.owner);
        screen.exec();
    });
}
