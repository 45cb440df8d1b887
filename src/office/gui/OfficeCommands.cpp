#include "OfficeCommands.h"

#include "TFrmAccount.h"
#include "TFrmDamdang.h"
#include "data/TDm.h"
#include "settings/CommandIds.h"
#include "shell/gui/CommandTable.h"

void RegisterOfficeCommands(CommandTable& table)
{
    table.add(CommandIds::designers, [](const CommandContext& context) {
        TFrmDamdang dialog(context.dm, context.owner);
        dialog.exec();
    });
    table.add(CommandIds::accountBook, [](const CommandContext& context) {
        TFrmAccount window(context.dm, context.programFolder, context.owner);
        window.exec();
    });
}
