#pragma once

#include "ParadoxWriter.h"

#include <QString>

// Data folders as older releases of the program left them, written with
// pxlib: the tables of data version 3 with a few rows each, Korean text
// included. File names use the letter cases found in such folders.
namespace LegacyDataFolder {

// Account with the counter "No", Emoticon with a 40-byte text, GoMast
// without Dmyn, Imgpath and gLevel, Damdang without aKey, Setup without the
// rates of the levels and the "other" rates, Temp without the "other"
// takings, the old postal code book, Inout, UserList (two users) and a
// menu table, plus index files beside some tables.
bool writeVersion3(const QString& dataFolder);

// Inout without HairGubun (before version 3), two rows.
bool writeOldInout(const QString& dataFolder);

// The settings file of an old installation: CP949, with the data version
// and grid layouts in the old program's own form.
QByteArray oldSettingsFile(int version);

} // namespace LegacyDataFolder
