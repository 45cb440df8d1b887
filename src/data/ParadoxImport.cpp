/*
 * Copies the Paradox tables of a data folder into a new SQLite database, then moves the old files
 * aside. run builds the database in a scratch file next to the target. importAll reads each .DB
 * file that was not left out, inside one transaction, through IsolatedParadoxRead. importTable
 * creates the table from the first callback and inserts a row on each later one. The scratch file
 * is renamed into place only when the import succeeded, the report counts as complete and at least
 * one table was imported. After that, the companion files move into an archive folder and the
 * archived UserList file's passwords are zeroed. A database failure stops the whole import, while
 * an unreadable file is only recorded as blocked.
 */
#include "ParadoxImport.h"

#include "DataStore.h"
#include "IsolatedParadoxRead.h"
#include "ParadoxFileLayout.h"
#include "ParadoxTableFit.h"
#include "SqlDialect.h"
#include "StoreErrors.h"
#include "StoreHealth.h"
#include "TableCatalogue.h"
#include "TableCreation.h"
#include "Transaction.h"
#include "common/FilePath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int progressEvery = 2000;
// A connection of its own, removed again at the end of run.
const QString connectionName = QStringLiteral("hanvara-paradox-import");

// The files that belong to one Paradox table: the table, its primary and
// secondary indexes, memo file, validity checks and views.
bool isCompanionSuffix(const QString& suffix)
{
    // Matches suffixes such as DB, PX, X0A or YG3, in any letter case; the pattern is compiled
    // only once.
    static const QRegularExpression companion(
        QStringLiteral("^(DB|PX|MB|VAL|TV|FAM|X[0-9A-F]{2}|Y[0-9A-F]{2}|XG[0-9A-F]|YG[0-9A-F])$"),
        QRegularExpression::CaseInsensitiveOption);
    return companion.match(suffix).hasMatch();
}

QStringList companionsOf(const QString& tableFile)
{
    const QFileInfo table(tableFile);
    QStringList files;
    for (const QFileInfo& f : table.dir().entryInfoList(QDir::Files)) {
        // Matches files with the same base name, ignoring case: CUSTOMER.DB, customer.PX and
        // Customer.X01 all belong together.
        if (f.completeBaseName().compare(table.completeBaseName(), Qt::CaseInsensitive) == 0
            && isCompanionSuffix(f.suffix()))
            files << f.absoluteFilePath();
    }
    return files;
}

// The catalogue's spelling for a table it knows, the file's name otherwise.
QString tableNameFor(const QString& file)
{
    const QString base = QFileInfo(file).completeBaseName();
    const TableDef* known = TableCatalogue::find(base);
    return known ? known->name : base;
}

Status execute(QSqlDatabase& db, const QString& statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        return Status::failure(StoreHealth::note(query.lastError()));
    return Status::success();
}

void removeScratch(const QString& path)
{
    QFile::remove(path);
    // SQLite's rollback journal is removed along with the scratch file.
    QFile::remove(path + QStringLiteral("-journal"));
}

const QString secondFileOfTable = QStringLiteral("같은 이름의 표가 이미 있습니다.");

// The columns of an imported table: the fields of the old file, in its order.
struct NewTable
{
    QStringList definitions;
    QStringList names; // quoted
    int passwordColumn = -1; // users only: the password and the user's name
    int userColumn = -1;
    bool passwordReset = false; // users only: a last column that makes them choose their own
};

NewTable newTable(const QSqlDatabase& db, const QString& table, const QList<ParadoxColumn>& columns)
{
    const bool users = table == QLatin1String("UserList");
    const SqlDialect dialect(db);
    NewTable layout;
    bool counterTaken = false;
    for (int c = 0; c < columns.size(); ++c) {
        const ParadoxColumn& column = columns.at(c);
        FieldDef def = column.fieldDef();
        if (def.type == FieldType::AutoIncrement && counterTaken)
            def.type = FieldType::Integer; // only one counter per table
        counterTaken = counterTaken || def.type == FieldType::AutoIncrement;
        if (users && column.name.compare(QLatin1String("Passwd"), Qt::CaseInsensitive) == 0) {
            layout.passwordColumn = c;
            // Room for the hash that replaces the old password.
            def.size = qMax(def.size, TableCatalogue::get(table).field(column.name)->size);
        }
        if (users && column.name.compare(QLatin1String("dName"), Qt::CaseInsensitive) == 0)
            layout.userColumn = c;
        layout.names << SqlDialect::quoted(column.name);
        // Binary columns are declared as plain BLOB rather than through the dialect's definition.
        layout.definitions << (column.isBinary() ? SqlDialect::quoted(column.name) + QStringLiteral(" BLOB")
                                                 : dialect.columnDefinition(def));
    }
    const FieldDef* reset = TableCatalogue::get(QStringLiteral("UserList")).field(QStringLiteral("PwReset"));
    // The reset flag column is added unless the old table already has it; each user row then gets
    // a 1 appended to fill it.
    if (users && layout.passwordColumn >= 0 && !layout.names.contains(SqlDialect::quoted(reset->name))) {
        layout.passwordReset = true;
        layout.names << SqlDialect::quoted(reset->name);
        layout.definitions << dialect.columnDefinition(*reset);
    }
    return layout;
}

} // namespace

QStringList ParadoxImportReport::blockedFileNames() const
{
    QStringList names;
    for (const ParadoxBlockedFile& f : blockedFiles)
        names << f.fileName;
    return names;
}

ParadoxImport::ParadoxImport(QString dataFolder)
    : m_dataFolder(std::move(dataFolder))
{
}

QStringList ParadoxImport::tableFiles(const QString& dataFolder)
{
    QStringList files;
    const QDir dir(dataFolder);
    // Files are sorted by name, so the import order and the "n of count" progress numbers stay the
    // same on every run.
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Name)) {
        if (f.suffix().compare(QLatin1String("DB"), Qt::CaseInsensitive) == 0)
            files << f.absoluteFilePath();
    }
    return files;
}

bool ParadoxImport::isNeeded(const QString& dataFolder)
{
    return !DataStore::holdsData(dataFolder) && !tableFiles(dataFolder).isEmpty();
}

void ParadoxImport::setProgressCallback(std::function<void(const ParadoxImportProgress&)> callback)
{
    m_progress = std::move(callback);
}

void ParadoxImport::setPasswordReset(QString password,
                                     std::function<Result<QString>(const QString&)> hashPassword)
{
    m_resetPassword = std::move(password);
    m_hashPassword = std::move(hashPassword);
}

void ParadoxImport::setLeftOut(const QStringList& fileNames)
{
    m_leftOut = fileNames;
}

void ParadoxImport::setLimits(const IsolatedRun::Limits& limits)
{
    m_limits = limits;
}

bool ParadoxImport::isLeftOut(const QString& fileName) const
{
    return m_leftOut.contains(fileName, Qt::CaseInsensitive);
}

QString ParadoxImport::scratchPath() const
{
    // The scratch file lies in the same folder as the target, so the final rename stays within one
    // folder.
    return DataStore::sqlitePath(m_dataFolder) + QStringLiteral(".import");
}

Status ParadoxImport::storeFailure(const QSqlError& error, const QString& table) const
{
    // A full disk gets its own message; every other error gets the table's name appended.
    if (StoreErrors::isDiskFull(error, m_dataFolder))
        return Status::failure(StoreErrors::diskFull);
    return Status::failure(StoreHealth::failureText(error) + QStringLiteral(" (%1)").arg(table));
}

Result<ParadoxImportReport> ParadoxImport::run()
{
    const QString target = DataStore::sqlitePath(m_dataFolder);
    // An existing database with data is never overwritten.
    if (DataStore::holdsData(m_dataFolder))
        return Result<ParadoxImportReport>::failure(QStringLiteral("%1 exists already").arg(target));
    const QString scratch = scratchPath();
    removeScratch(scratch); // left by an import that did not finish

    ParadoxImportReport report;
    QStringList importedFiles;
    Status status = Status::success();
    {
        // The database handle lives only in this block, so no handle still refers to the
        // connection when removeDatabase runs below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(scratch);
        if (!db.open())
            status = storeFailure(db.lastError(), QFileInfo(scratch).fileName());
        else
            status = importAll(db, report, importedFiles);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);

    // For an incomplete or empty import, the scratch file is removed but the report is still
    // returned, so the caller can see which files were blocked.
    if (!status || !report.isComplete() || report.importedTables.isEmpty()) {
        removeScratch(scratch);
        if (!status)
            return Result<ParadoxImportReport>::failure(status.error());
        return report;
    }
    // An empty file where the database belongs was left by a start that
    // could not write: the import takes its place.
    for (const QString& left : {target, target + QStringLiteral("-wal"), target + QStringLiteral("-shm")})
        QFile::remove(left);
    if (!QFile::rename(scratch, target)) {
        removeScratch(scratch);
        return Result<ParadoxImportReport>::failure(QStringLiteral("%1 cannot be written").arg(target));
    }
    // The old files move only after the new database is in place.
    moveIntoArchive(importedFiles, report);
    blankArchivedPasswords(report);
    return report;
}

Status ParadoxImport::importAll(QSqlDatabase& db, ParadoxImportReport& report, QStringList& importedFiles)
{
    // One transaction: the rows are only written at its end, so a large page
    // cache spares most of the work in between.
    execute(db, QStringLiteral("PRAGMA cache_size=-65536"));
    Transaction transaction(db);
    if (!transaction.isActive())
        return storeFailure(db.lastError(), QFileInfo(scratchPath()).fileName());
    const QStringList files = tableFiles(m_dataFolder);
    for (int i = 0; i < files.size(); ++i) {
        if (isLeftOut(QFileInfo(files.at(i)).fileName())) {
            report.leftOutFiles << QFileInfo(files.at(i)).fileName();
            continue;
        }
        // Files are numbered from 1 out of every .DB file, including those left out.
        const Result<bool> imported = importTable(db, files.at(i), i + 1, int(files.size()), report);
        if (!imported)
            return imported.status();
        if (*imported)
            importedFiles << files.at(i);
    }
    if (!report.isComplete())
        return Status::success(); // rolled back: nothing of it is kept
    if (Status committed = transaction.commit(); !committed)
        return storeFailure(db.lastError(), QFileInfo(scratchPath()).fileName());
    return Status::success();
}

Result<bool> ParadoxImport::importTable(QSqlDatabase& db, const QString& file, int number, int count,
                                        ParadoxImportReport& report)
{
    const QString fileName = QFileInfo(file).fileName();
    const QString table = tableNameFor(file);
    // A second file for one table (names differing only in letter case).
    if (TableExists(db, table)) {
        report.blockedFiles << ParadoxBlockedFile{fileName, secondFileOfTable};
        return false;
    }

    NewTable layout;
    QSqlQuery insert(db);
    ParadoxImportProgress progress{table, number, count, 0, 0};
    Status store = Status::success();
    const auto begin = [&](const IsolatedParadoxRead::Table& read) -> Status {
        // A file copied over another's name is refused, not imported into the wrong table.
        QStringList fieldNames;
        for (const ParadoxColumn& column : read.columns)
            fieldNames << column.name;
        // misfit returns a reason when the file's fields do not fit the named table of ours, and
        // an empty string when they do.
        if (const QString misfit = ParadoxTableFit::misfit(table, fieldNames); !misfit.isEmpty())
            return Status::failure(misfit);
        layout = newTable(db, table, read.columns);
        // Two fields of one name cannot become a table of ours.
        QSet<QString> names;
        for (const QString& name : layout.names)
            names.insert(name.toLower());
        // Names are compared in lower case, so "Name" and "NAME" count as duplicates.
        if (names.size() != layout.names.size())
            return Status::failure(ParadoxFileLayout::damagedHeader);
        QSqlQuery create(db);
        if (!create.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                             .arg(SqlDialect::quoted(table), layout.definitions.join(QLatin1String(", "))))) {
            // Setting store lets importTable tell a database failure, which stops the whole
            // import, from a failure of the file, which only blocks it.
            store = storeFailure(create.lastError(), table);
            return store;
        }
        // There is one ? mark per column, the added reset column included.
        insert.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(SqlDialect::quoted(table), layout.names.join(QLatin1String(", ")),
                     QStringList(layout.names.size(), QStringLiteral("?")).join(QLatin1String(", "))));
        progress.rowsInTable = read.rowCount;
        if (m_progress)
            m_progress(progress);
        return Status::success();
    };
    QStringList resetUsers;
    const auto row = [&](const QVariantList& read) -> Status {
        QVariantList values = read;
        if (layout.passwordColumn >= 0) {
            // The user's name comes from the dName column; when there is none, it is empty.
            const QString user = layout.userColumn >= 0 ? values.at(layout.userColumn).toString() : QString();
            const Result<QString> stored = storedPassword(user, resetUsers);
            if (!stored) {
                store = stored.status();
                return store;
            }
            // Every imported user gets the hash of the same reset password in place of the old
            // one, and is listed in resetUsers.
            values[layout.passwordColumn] = *stored;
            if (layout.passwordReset)
                values << 1;
        }
        for (int c = 0; c < values.size(); ++c)
            insert.bindValue(c, values.at(c));
        if (!insert.exec()) {
            store = storeFailure(insert.lastError(), table);
            return store;
        }
        progress.rowsCopied += 1;
        // With 4500 rows, progress is reported at 2000 and 4000 here, and at 4500 after the read.
        if (m_progress && progress.rowsCopied % progressEvery == 0)
            m_progress(progress);
        return Status::success();
    };
    const Result<QString> read = IsolatedParadoxRead::read(file, {begin, row}, m_limits);
    // store is checked first: a database failure also makes the read fail, and it must stop the
    // import rather than merely block the file.
    if (!store)
        return Result<bool>::failure(store.error());
    if (!read) {
        report.blockedFiles << ParadoxBlockedFile{fileName, read.error()};
        // A partly filled table is dropped, so the name stays free and no half-copied table
        // remains.
        if (TableExists(db, table))
            execute(db, QStringLiteral("DROP TABLE %1").arg(SqlDialect::quoted(table)));
        return false;
    }
    if (m_progress && progress.rowsCopied % progressEvery != 0)
        m_progress(progress);
    // A name here is the memo file whose memos could not be read. The table is kept only if the
    // user chose to leave that memo file out; otherwise the file is blocked.
    if (!read->isEmpty() && !isLeftOut(*read)) {
        report.blockedFiles << ParadoxBlockedFile{*read, ParadoxFileLayout::damagedBlocks};
        return false;
    }
    if (!read->isEmpty())
        report.leftOutFiles << *read;
    report.importedTables << table;
    report.passwordResetUsers << resetUsers;
    report.rowsCopied += progress.rowsCopied;
    return true;
}

Result<QString> ParadoxImport::storedPassword(const QString& user, QStringList& resetUsers)
{
    // Without a hash function no user row can be stored, so the whole import fails.
    if (!m_hashPassword)
        return Result<QString>::failure(QStringLiteral("no password for the imported users"));
    resetUsers << user;
    return m_hashPassword(m_resetPassword);
}
void ParadoxImport::moveIntoArchive(const QStringList& tableFiles, ParadoxImportReport& report) const
{
    QStringList files;
    for (const QString& table : tableFiles)
        files << companionsOf(table);
    // A folder in which none of the files lies yet: an earlier import's files stay as they are.
    const QDir data(m_dataFolder);
    // When any of the files already exists in the archive folder, the next name is tried: the base
    // name, then the base name with 2, then with 3, and so on.
    QString folder = QLatin1String(archiveFolderName);
    for (int n = 2;; ++n) {
        const bool clash = std::any_of(files.begin(), files.end(), [&](const QString& f) {
            return QFileInfo::exists(FilePath::join(data.filePath(folder), QFileInfo(f).fileName()));
        });
        if (!clash)
            break;
        folder = QLatin1String(archiveFolderName) + QString::number(n);
    }
    data.mkpath(folder);
    const QDir archive(data.filePath(folder));
    report.archiveFolder = archive.absolutePath();
    for (const QString& f : files) {
        const QString target = archive.filePath(QFileInfo(f).fileName());
        // The database holds the rows already; a file that cannot be moved just stays.
        if (!QFile::rename(f, target) && QFile::copy(f, target))
            QFile::remove(f);
    }
}

void ParadoxImport::blankArchivedPasswords(const ParadoxImportReport& report) const
{
    if (!report.importedTables.contains(QLatin1String("UserList")))
        return;
    const QDir archive(report.archiveFolder);
    for (const QString& name : archive.entryList(QDir::Files)) {
        // Only the .DB files of the UserList table are treated here.
        if (tableNameFor(name) != QLatin1String("UserList")
            || QFileInfo(name).suffix().compare(QLatin1String("DB"), Qt::CaseInsensitive) != 0)
            continue;
        // The old passwords are only scrambled: none of them may stay behind.
        const QString path = archive.filePath(name);
        const Result<ParadoxFileLayout> layout = ParadoxFileLayout::read(path);
        // A file whose layout cannot be read, or whose password field cannot be zeroed, is deleted
        // instead.
        if (!layout || !layout->blankField(path, QByteArrayLiteral("Passwd")))
            QFile::remove(path);
    }
}
