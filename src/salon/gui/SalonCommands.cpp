#include "SalonCommands.h"

#include "TFrmSetMenu.h"
#include "TFrmYeyak.h"
#include "data/TDm.h"
#include "settings/CommandIds.h"
#include "shell/gui/CommandTable.h"

void RegisterSalonCommands(CommandTable& table)
{
    table.add(CommandIds::menuEditor,
              [](const CommandContext& context) { TFrmSetMenu(context.dm, context.owner).exec(); });
    table.add(CommandIds::reservations, [](const CommandContext& context) {
        TFrmYeyak(context.dm, context.programFolder, context.owner).exec();
    });
}
