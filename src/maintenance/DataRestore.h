#pragma once

#include "ArchiveProgress.h"
#include "common/Result.h"
#include "data/DataStore.h"
#include "data/ParadoxImport.h"

#include <QString>
#include <functional>

// Puts the data folder back from a backup archive without ever leaving a mix
// of old and new data. The archive is unpacked into a staging folder beside
// the data folder and its database checked there (an archive of an older
// installation's tables goes through the import of such folders first).
// Only then are the other files renamed into the data folder and the
// database file replaced by one rename, so that a failure or a crash at any
// moment leaves either the old data or the new. Files of the data folder
// that the archive does not hold stay where they are.
//
// A store on a server is put back from the archive's pg_dump file
// (ServerDump) by pg_restore in one transaction, before the other files
// move; the data folder's own database file is left alone. An older
// installation's tables go into an empty server's store: imported into a
// staged SQLite file as ever, then copied over (StoreCopy).
class DataRestore
{
public:
    DataRestore(QString archivePath, QString dataFolder, QString programFolder,
                std::optional<PostgresTarget> server = std::nullopt);

    static QString stagingFolder(const QString& dataFolder);

    // The archive opens and every entry is a plain file name; a refusal names
    // the entry. Nothing is touched.
    Status checkArchive() const;
    // Unpacks the archive into a fresh staging folder; the result is the
    // number of files. A stop removes the staging folder.
    Result<int> stage(const ArchiveProgressCallback& progress, const StopRequest& stop = {}) const;
    // Copies the files (no sub-folders) of an older installation's data
    // folder into a fresh staging folder instead; the result is their number.
    Result<int> stageFolder(const QString& folder) const;
    // The staged database opens, passes SQLite's check and holds this
    // program's tables; tables of a newer layout that it lacks are added.
    // An archive with a manifest must match its checksum and row counts and
    // gets the quick check; one without (older backups) the full check.
    Status checkStaged(const std::function<void(const QString&)>& status = {}) const;
    // The same check for staged tables an older installation's import has
    // already brought into the staged database (the start-up's import,
    // with its own questions).
    Status checkImported() const;
    // stage() and then checkStaged(), the staging folder removed on failure:
    // everything up to the moment the current data is replaced.
    Result<int> prepare(const ArchiveProgressCallback& progress,
                        const std::function<void(const QString&)>& status,
                        const StopRequest& stop = {}) const;
    // Moves the staged files into the data folder. The program's connection
    // to the database is closed meanwhile (DataStore::suspend): the file is
    // replaced, not its content.
    Status moveIntoPlace() const;
    void discardStaging() const;

    // The messages of a restore: staged data that does not pass, and the end.
    static QString faultyArchiveMessage();
    // What the import of an older installation's tables found, when the
    // staged files were such tables.
    const ParadoxImportReport& legacyReport() const { return m_legacyReport; }
    static QString doneMessage(int fileCount);

private:
    Status importLegacyTables(const std::function<void(const QString&)>& status) const;
    Status checkStagedDump() const;
    Status checkStagedDatabase(bool legacy) const;
    Status moveStagedFiles() const;
    Status copyStagedToServer() const;

    QString m_archivePath;
    QString m_dataFolder;
    QString m_programFolder;
    std::optional<PostgresTarget> m_server;
    mutable ParadoxImportReport m_legacyReport;
};
