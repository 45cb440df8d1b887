#pragma once

#include <QString>
#include <functional>

class QSqlError;

// Remembers that the data store is damaged. Every failed statement is shown
// here; the first one that means damage (a corrupt page, a file that is no
// database, a read error of the disk) is reported to the listener once, and
// from then on nothing more is written until the program is restarted, so
// that a damaged store is not made worse and no unreadable row is taken for
// a missing one and stored a second time.
namespace StoreHealth {

// Returns a Korean failure text for the caller's own failure, the store's
// own words kept as its details (ErrorDetails).
QString note(const QSqlError& error);
// The same text without noting anything (an error of another database).
QString failureText(const QSqlError& error);
bool isDamaged();
bool writesAllowed();

// The Korean message for the user.
QString damagedMessage();
// The failure a refused write returns.
QString writeRefused();
// A write that failed: on a damaged store the refusal above (trying again
// cannot help), else `usual`.
QString failedWrite(const QString& usual);

// Called once, with damagedMessage(), when the damage is first seen.
void setListener(std::function<void(const QString&)> listener);

void resetForTesting();

} // namespace StoreHealth
