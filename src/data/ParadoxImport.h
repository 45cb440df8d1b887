#pragma once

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

struct ParadoxImportReport
{
    QStringList importedTables;
    QStringList unreadableFiles; // file names, for the message of the caller
    QStringList passwordResetUsers; // names of the imported users
    qint64 rowsCopied = 0;
    QString archiveFolder; // where the imported files were moved
};

// Copies the Paradox tables of an older installation's data folder into a
// new database of ours, every table with the fields it actually has, in one
// transaction: all of it or none of it. The database is written under a
// scratch name and only takes its real name once committed; after that the
// imported files (with their index, memo and other companion files) are
// moved, unchanged, into a sub-folder, so that the import can be repeated by
// moving them back. A file that cannot be read is reported and left where it
// is; the other tables are still imported.
class ParadoxImport
{
public:
    static constexpr const char* archiveFolderName = "Paradox";

    explicit ParadoxImport(QString dataFolder);

    // True when the folder holds Paradox tables and no database of ours yet.
    static bool isNeeded(const QString& dataFolder);
    // The *.DB files of the folder (any letter case), sorted by name.
    static QStringList tableFiles(const QString& dataFolder);

    void setProgressCallback(std::function<void(const ParadoxImportProgress&)> callback);
    // The passwords of imported users cannot be checked: every user gets this
    // one, stored as hashPassword makes it.
    void setPasswordReset(QString password, std::function<Result<QString>(const QString&)> hashPassword);

    Result<ParadoxImportReport> run();

private:
    Status importAll(QSqlDatabase& db, ParadoxImportReport& report, QStringList& importedFiles);
    // Failure only for faults of our store; a file that cannot be read goes
    // into the report and the result is success without rows.
    Result<bool> importTable(QSqlDatabase& db, const QString& file, int number, int count,
                             ParadoxImportReport& report);
    Result<QString> storedPassword(const QString& user, ParadoxImportReport& report);
    QString scratchPath() const;
    void moveIntoArchive(const QStringList& tableFiles, ParadoxImportReport& report) const;

    QString m_dataFolder;
    std::function<void(const ParadoxImportProgress&)> m_progress;
    QString m_resetPassword;
    std::function<Result<QString>(const QString&)> m_hashPassword;
};
