#pragma once

#include <QString>

// The program keeps what it writes for itself: the whole process runs with
// the umask 077 (store, settings, backups, photos). A file that the user
// saves into a folder of their own choosing (an export, a PDF) is the
// user's document and gets the permissions the user's umask gives a new file.
namespace UserFiles {

// Sets the private umask and remembers the user's; called once at start.
void keepProgramFilesPrivate();
// Gives a new file just written for the user the permissions of the user's
// umask (0666 without its bits). False when they cannot be set.
bool shareAsTheUsers(const QString& path);

} // namespace UserFiles
