#pragma once

#include "ArchiveProgress.h"
#include "common/Result.h"

#include <QString>
#include <functional>

// Puts the data folder back from a backup archive without ever leaving a mix
// of old and new data. The archive is unpacked into a staging folder beside
// the data folder and its database checked there (an archive of an older
// installation's tables goes through the import of such folders first).
// Only then are the other files renamed into the data folder and the
// database's content replaced in one transaction of the database the
// program keeps open, so that a failure or a crash at any moment leaves
// either the old data or the new. Files of the data folder that the archive
// does not hold stay where they are.
class DataRestore
{
public:
    DataRestore(QString archivePath, QString dataFolder, QString programFolder);

    static QString stagingFolder(const QString& dataFolder);

    // The archive opens and every entry is a plain file name; a refusal names
    // the entry. Nothing is touched.
    Status checkArchive() const;
    // Unpacks the archive into a fresh staging folder; the result is the
    // number of files.
    Result<int> stage(const ArchiveProgressCallback& progress) const;
    // The staged database opens, passes SQLite's integrity check and holds
    // this program's tables; tables of a newer layout that it lacks are added.
    Status checkStaged(const std::function<void(const QString&)>& status = {}) const;
    // Moves the staged files into the data folder; the data module's tables
    // are closed meanwhile, the connection may stay open.
    Status moveIntoPlace() const;
    void discardStaging() const;

private:
    Status importLegacyTables(const std::function<void(const QString&)>& status) const;

    QString m_archivePath;
    QString m_dataFolder;
    QString m_programFolder;
};
