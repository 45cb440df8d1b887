/*
 * Registers each salon command id with a handler that opens its window modally, using the
 * context's data module and owner. The commands bound to a customer check the key first. Selling a
 * package and the customer's packages need a key of zero or more, while the formula history needs
 * one above zero, so a key of 0 opens the packages but not the history.
 */
#include "SalonCommands.h"

#include "TFrmCustomerPackages.h"
#include "TFrmPackageKinds.h"
#include "TFrmPackageReport.h"
#include "TFrmPackageSale.h"
#include "TFrmColourCategories.h"
#include "TFrmFormulaHistory.h"
#include "TFrmSetMenu.h"
#include "TFrmYeyak.h"
#include "data/TDm.h"
#include "settings/CommandIds.h"
#include "shell/gui/CommandTable.h"

void RegisterSalonCommands(CommandTable& table)
{
    table.add(CommandIds::menuEditor,
              [](const CommandContext& context) { TFrmSetMenu(context.dm, context.owner).exec(); });
    // The reservation book and the package report also get the program folder.
    table.add(CommandIds::reservations, [](const CommandContext& context) {
        TFrmYeyak(context.dm, context.programFolder, context.owner).exec();
    });
    table.add(CommandIds::packageKinds,
              [](const CommandContext& context) { TFrmPackageKinds(context.dm, context.owner).exec(); });
    table.add(CommandIds::packageReport, [](const CommandContext& context) {
        TFrmPackageReport(context.dm, context.programFolder, context.owner).exec();
    });
    table.add(CommandIds::sellPackage, [](const CommandContext& context) {
        // Selling goes through the static sell helper rather than exec.
        if (context.customerKey >= 0)
            TFrmPackageSale::sell(context.dm, context.customerKey, context.owner);
    });
    table.add(CommandIds::customerPackages, [](const CommandContext& context) {
        if (context.customerKey >= 0)
            TFrmCustomerPackages(context.dm, context.customerKey, context.owner).exec();
    });
    table.add(CommandIds::colourCategories,
              [](const CommandContext& context) { TFrmColourCategories(context.dm, context.owner).exec(); });
    table.add(CommandIds::formulaHistory, [](const CommandContext& context) {
        if (context.customerKey > 0)
            TFrmFormulaHistory(context.dm, context.customerKey, context.programFolder, context.owner).exec();
    });
}
