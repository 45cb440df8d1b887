/*
 * Registers three commands, each running a modal dialog on the context's data module and owner.
 */
#include "OfficeCommands.h"

#include "TFrmAccount.h"
#include "TFrmDamdang.h"
#include "TFrmSelectDamdang.h"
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
    table.add(CommandIds::pickDesigner, [](const CommandContext& context) {
        TFrmSelectDamdang picker(context.dm, context.owner);
        // The name is written back only when the dialog was accepted and the context carries a
        // place for it.
        if (picker.exec() == QDialog::Accepted && context.picked)
            *context.picked = picker.selectedName();
    });
}
