#pragma once

#include <QString>
#include <QStringList>

// Which commands a user level may run. The level "기능제한" (restricted)
// may not open the account book, the reports or the basic settings, nor
// delete a customer; every other level may run everything.
namespace UserRights {

inline const QString restrictedLevel = QStringLiteral("기능제한");

bool allows(const QString& level, const QString& commandId);

// The customer fields a level may see but not change (the totals, counters
// and dates the counter keeps); none for an unrestricted level.
QStringList lockedCustomerFields(const QString& level);

} // namespace UserRights
