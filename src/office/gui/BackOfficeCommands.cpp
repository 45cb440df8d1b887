#include "BackOfficeCommands.h"

#include "TFrmCheck.h"
#include "TFrmGoodsImport.h"
#include "data/TDm.h"
#include "settings/CommandIds.h"
#include "shell/gui/CommandTable.h"

void RegisterBackOfficeCommands(CommandTable& table)
{
    table.add(CommandIds::attendance, [](const CommandContext& context) {
        TFrmCheck screen(context.dm, context.programFolder, context.owner);
        screen.exec();
    });
    table.add(CommandIds::purchasing, [](const CommandContext& context) {
        TFrmGoodsImport screen(context.dm, context.programFolder, context.owner);
        screen.exec();
    });
}
