/*
 * Joins a folder and a name through QDir, with the edge cases decided first.
 */
#include "FilePath.h"

#include <QDir>

QString FilePath::join(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || QDir::isAbsolutePath(name))
        return name;
    if (name.isEmpty())
        return folder;
    return QDir(folder).filePath(name);
}
