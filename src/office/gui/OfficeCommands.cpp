#include "OfficeCommands.h"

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
}
