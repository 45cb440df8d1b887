/*
 * Reads and writes files by name below the temporary folder that TempHome owns.
 */
#include "TempHome.h"

#include <QFile>
#include <QFileInfo>

bool TempHome::writeFile(const QString& name, const QByteArray& content) const
{
    const QString full = filePath(name);
    // A name such as "files/a/b.txt" needs its folders first. mkpath also succeeds when they
    // already exist.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    // A short write counts as failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QByteArray TempHome::readFile(const QString& name) const
{
    QFile file(filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
