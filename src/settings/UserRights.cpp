/*
 * Decides per user level which commands may run and which customer fields stay read-only. Only the
 * restricted level is limited, by fixed lists.
 */
#include "UserRights.h"

#include "CommandIds.h"

#include <QStringList>

namespace UserRights {

bool allows(const QString& level, const QString& commandId)
{
    // An exact, case-sensitive comparison; any other level, even an empty one, may run every
    // command.
    if (level != restrictedLevel)
        return true;
    static const QStringList denied{
        CommandIds::accountBook,  CommandIds::analysis,     CommandIds::setup,
        CommandIds::dbConnection, CommandIds::storeMove,    CommandIds::deleteCustomer,
        CommandIds::alarmRules,   CommandIds::packageKinds, CommandIds::packageReport};
    // Any id not listed is allowed, including ids nobody registered.
    return !denied.contains(commandId);
}

QStringList lockedCustomerFields(const QString& level)
{
    if (level != restrictedLevel)
        return {};
    return {"Amount", "Point", "RegistryDay", "cnt1", "cnt2",  "cnt3",    "cnt4",     "cnt5",
            "cnt6",   "cnt7",  "cnt8",        "cnt9", "cnt10", "Incount", "IssueCnt", "LastVisit"};
}

} // namespace UserRights
