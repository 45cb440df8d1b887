#pragma once

#include "IsolatedRun.h"
#include "common/Result.h"

#include <QSqlDatabase>
#include <QStringList>
#include <functional>

struct ParadoxImportProgress
{
    QString table;
    int tableNumber = 0; // 1-based
    int tableCount = 0;
    qint64 rowsCopied = 0; // of this table
    qint64 rowsInTable = 0;
};

struct ParadoxBlockedFile
{
    QString fileName;
    QString reason; // Korean, for the message of the caller
};

struct ParadoxImportReport
{
    QStringList importedTables;
    // Files that could not be read whole: while there is one, nothing is imported.
    QList<ParadoxBlockedFile> blockedFiles;
    QStringList leftOutFiles; // files imported without, as asked
    QStringList passwordResetUsers; // names of the imported users
    qint64 rowsCopied = 0;
    QString archiveFolder; // where the imported files were moved

    bool isComplete() const { return blockedFiles.isEmpty(); }
    QStringList blockedFileNames() const;
};

// Copies the Paradox tables of an older installation's data folder into a
// new database of ours, every table with the fields it actually has, in one
// transaction: all of it or none of it. The database is written under a
// scratch name and only takes its real name once committed; after that the
// imported files (with their index, memo and other companion files) are
// moved into a sub-folder, so that the import can be repeated by moving them
// back; the old users' passwords are blanked there.
//
// Every file is read through IsolatedParadoxRead. When one cannot be read
// whole, every file is still tried (so that the report names them all), but
// nothing is committed and no file is moved; the caller may run the import
// again with those files left out. A table file left out stays where it is;
// a memo file left out means that its table keeps only the part of each memo
// that the record holds.
class ParadoxImport
{
public:
    static constexpr const char* archiveFolderName = "Paradox";

    explicit ParadoxImport(QString dataFolder);

    // True when the folder holds Paradox tables and no database of ours yet
    // (an empty file left where the database should be counts as none).
    static bool isNeeded(const QString& dataFolder);
    // The *.DB files of the folder (any letter case), sorted by name.
    static QStringList tableFiles(const QString& dataFolder);

    void setProgressCallback(std::function<void(const ParadoxImportProgress&)> callback);
    // The passwords of imported users cannot be checked: every user gets this
    // one, stored as hashPassword makes it.
    void setPasswordReset(QString password, std::function<Result<QString>(const QString&)> hashPassword);

    // Files (names without folder, any letter case) to import without.
    void setLeftOut(const QStringList& fileNames);
    void setLimits(const IsolatedRun::Limits& limits);

    // A failure only for faults of our store (a full disk among them); files
    // that cannot be read are in the report.
    Result<ParadoxImportReport> run();

private:
    Status importAll(QSqlDatabase& db, ParadoxImportReport& report, QStringList& importedFiles);
    // Failure only for faults of our store; a file that cannot be read goes
    // into the report's blocked files and the result is false.
    Result<bool> importTable(QSqlDatabase& db, const QString& file, int number, int count,
                             ParadoxImportReport& report);
    bool isLeftOut(const QString& fileName) const;
    Status storeFailure(const QSqlError& error, const QString& table) const;
    void blankArchivedPasswords(const ParadoxImportReport& report) const;
    Result<QString> storedPassword(const QString& user, QStringList& resetUsers);
    QString scratchPath() const;
    void moveIntoArchive(const QStringList& tableFiles, ParadoxImportReport& report) const;

    QString m_dataFolder;
    QStringList m_leftOut;
    IsolatedRun::Limits m_limits;
    std::function<void(const ParadoxImportProgress&)> m_progress;
    QString m_resetPassword;
    std::function<Result<QString>(const QString&)> m_hashPassword;
};
