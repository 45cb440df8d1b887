/*
 * Registers every subsystem's commands into the one CommandTable. Each Register function adds its
 * own entries, and the database-connection command is added here directly.
 */
#include "ProgramCommandTable.h"

#include "ProgramCommands.h"
#include "app/TimeServerSync.h"
#include "customers/gui/CustomerCommands.h"
#include "maintenance/gui/MaintenanceMenu.h"
#include "messaging/gui/EmailCommands.h"
#include "messaging/gui/MessagingCommands.h"
#include "office/gui/BackOfficeCommands.h"
#include "office/gui/OfficeCommands.h"
#include "reports/gui/ReportCommands.h"
#include "salon/gui/SalonCommands.h"
#include "settings/CommandIds.h"
#include "shell/gui/CommandTable.h"

void RegisterProgramCommands()
{
    // TFrmCustomer's constructor calls this each time a main window is built, so this static flag
    // makes every call after the first return at once instead of adding the commands again.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    CommandTable& table = CommandTable::instance();
    RegisterCustomerCommands(table);
    RegisterSalonCommands(table);
    RegisterOfficeCommands(table);
    // The back-office commands get a factory that starts a TimeServerSync owned by the given
    // object, using the settings kept in the given folder.
    RegisterBackOfficeCommands(table, [](QObject* owner, const QString& folder) {
        (new TimeServerSync(owner))->startFromSettings(folder);
    });
    MaintenanceMenu::RegisterCommands(table);
    RegisterEmailCommands(table);
    RegisterReportCommands(table);
    RegisterMessagingCommands(table);
    table.add(CommandIds::dbConnection,
              [](const CommandContext& context) { ProgramCommands::OpenDbConnect(context.owner); });
}
