#include "ProgramCommandTable.h"

#include "customers/gui/CustomerCommands.h"
#include "maintenance/gui/MaintenanceMenu.h"
#include "messaging/gui/MessagingCommands.h"
#include "office/gui/OfficeCommands.h"
#include "salon/gui/SalonCommands.h"
#include "shell/gui/CommandTable.h"

void RegisterProgramCommands()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    CommandTable& table = CommandTable::instance();
    RegisterCustomerCommands(table);
    RegisterSalonCommands(table);
    RegisterOfficeCommands(table);
    MaintenanceMenu::RegisterCommands(table);
    RegisterMessagingCommands(table);
}
