#include "UserRights.h"

#include "CommandIds.h"

#include <QStringList>

namespace UserRights {

bool allows(const QString& level, const QString& commandId)
{
    if (level != restrictedLevel)
        return true;
    static const QStringList denied{CommandIds::accountBook, CommandIds::analysis, CommandIds::setup,
                                    CommandIds::deleteCustomer};
    return !denied.contains(commandId);
}

} // namespace UserRights
