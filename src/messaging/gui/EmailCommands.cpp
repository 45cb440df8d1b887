/*
 * Adds the e-mail command to the command table; its handler opens the e-mail screen modally on the
 * context's mailing list, using the context's program folder or, when that is empty, the default
 * one.
 */
#include "EmailCommands.h"

#include "TFrmEmail.h"
#include "settings/CommandIds.h"
#include "settings/ProgramFolders.h"
#include "shell/gui/CommandTable.h"

void RegisterEmailCommands(CommandTable& table)
{
    table.add(CommandIds::emailToCustomers, [](const CommandContext& context) {
        // The screen opens only with customers to mail to.
        if (!context.mailingList || context.mailingList->isEmpty())
            return;
        const QString folder
            = context.programFolder.isEmpty() ? ProgramFolders::programFolder() : context.programFolder;
        TFrmEmail dialog(*context.mailingList, ProgramFolders::withTrailingSeparator(folder), context.owner);
        dialog.exec();
    });
}
