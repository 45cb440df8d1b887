#pragma once

#include <QString>
#include <functional>

class CommandTable;
class QObject;

// Starts setting the computer's clock from the time server named in the
// settings of the program folder, in the background, owned by `owner`.
using ClockSyncStarter = std::function<void(QObject* owner, const QString& programFolder)>;

// The back office's screens in the command table: attendance (which starts
// the clock synchronisation on opening) and goods purchasing.
void RegisterBackOfficeCommands(CommandTable& table, ClockSyncStarter startClockSync);
