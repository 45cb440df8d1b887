#pragma once

#include "common/Result.h"

#include <QString>

// The files that lie beside the program and the program-level commands on
// them. Executable names follow the platform (no ".exe" outside Windows).
namespace ProgramFiles {

QString helpFileName(); // "hanvara.chm"
QString utilityFileName(); // "hvutil" ("hvutil.exe" on Windows)

// The settings file (Hanvara.ini), the seller's file (SaleInfo.ini) and the
// store alias file (aliases.ini) in a program folder.
QString settingsFile(const QString& programFolder);
QString sellerFile(const QString& programFolder);
QString aliasFile(const QString& programFolder);

// The four numbers of the program's version joined by ".".
QString ProgramVersionText();

// True when the last IPv4 address of this computer's own host name is
// neither empty nor "127.0.0.1".
bool IsNetworkPresent();
// The address test of IsNetworkPresent, on a given list of addresses.
bool isNetworkAddressList(const QStringList& ipv4Addresses);

// Copies the program file into "backup/" under the program folder,
// overwriting an older copy.
Status CopyProgramToBackup(const QString& programFolder, const QString& programFileName);

// Starts the update utility with the program's file name as its only
// argument and the program folder as working folder.
Status startUpdateUtility(const QString& programFolder, const QString& programFileName);

} // namespace ProgramFiles
