/*
 * Keeps the three run-wide folders in one function-local static. Each setter normalises its folder
 * through withTrailingSeparator, and each getter returns an empty text until its setter has run.
 */
#include "ProgramFolders.h"

#include <QDir>

namespace {
struct Folders
{
    QString program;
    QString data;
    QString photo;
};

Folders& folders()
{
    static Folders f;
    return f;
}
} // namespace

QString ProgramFolders::withTrailingSeparator(const QString& folder)
{
    QString path = QDir::fromNativeSeparators(folder);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString ProgramFolders::programFolder()
{
    return folders().program;
}

void ProgramFolders::setProgramFolder(const QString& folder)
{
    folders().program = withTrailingSeparator(folder);
}

QString ProgramFolders::DataFolder()
{
    return folders().data;
}

void ProgramFolders::setDataFolder(const QString& folder)
{
    folders().data = withTrailingSeparator(folder);
}

QString ProgramFolders::PhotoFolder()
{
    return folders().photo;
}

void ProgramFolders::setPhotoFolder(const QString& folder)
{
    folders().photo = withTrailingSeparator(folder);
}
