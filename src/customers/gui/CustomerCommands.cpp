/*
 * Registers two commands in the table, each opening its modal dialog on the context's data module
 * and owner window.
 */
#include "CustomerCommands.h"

#include "TFrmBirthDayCalcu.h"
#include "TFrmZipcode.h"
#include "data/TDm.h"
#include "settings/CommandIds.h"
#include "shell/gui/CommandTable.h"

void RegisterCustomerCommands(CommandTable& table)
{
    table.add(CommandIds::zipcodeBook, [](const CommandContext& context) {
        TFrmZipcode dialog(context.dm, context.owner);
        dialog.exec();
    });
    table.add(CommandIds::eventDays, [](const CommandContext& context) {
        TFrmBirthDayCalcu dialog(context.dm, context.owner);
        dialog.exec();
    });
}
