/*
 * Registers three report commands, each run with a CommandContext: the analysis dialog, address
 * labels for a non-empty mailing list, and the customer sheet preview for a non-negative customer
 * key.
 */
#include "ReportCommands.h"

#include "TFrmAnalyze.h"
#include "TFrmLabelPrint.h"
#include "TFrmReportGoInout.h"
#include "settings/CommandIds.h"
#include "shell/gui/CommandTable.h"

void RegisterReportCommands(CommandTable& table)
{
    table.add(CommandIds::analysis, [](const CommandContext& context) {
        TFrmAnalyze dialog(context.dm, context.programFolder, context.owner);
        dialog.exec();
    });
    table.add(CommandIds::addressLabels, [](const CommandContext& context) {
        // A missing or empty list opens nothing.
        if (!context.mailingList || context.mailingList->isEmpty())
            return;
        TFrmLabelPrint dialog(*context.mailingList, context.owner);
        dialog.exec();
    });
    table.add(CommandIds::customerSheet, [](const CommandContext& context) {
        if (context.customerKey < 0)
            return;
        TFrmReportGoInout::preview(context.owner, context.dm, context.customerKey);
    });
}
