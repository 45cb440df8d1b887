#pragma once

#include <QString>

// Where this run keeps its files: the program folder (the executable's, or
// the one named by --home), the data folder of the alias and the photo
// folder beside it. Set once during start-up; every folder is written with
// a trailing separator.
class ProgramFolders
{
public:
    static QString programFolder();
    static void setProgramFolder(const QString& folder);

    static QString DataFolder();
    static void setDataFolder(const QString& folder);

    static QString PhotoFolder();
    static void setPhotoFolder(const QString& folder);

    // The folder with exactly one trailing "/".
    static QString withTrailingSeparator(const QString& folder);
};
