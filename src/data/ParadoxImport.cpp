#include "ParadoxImport.h"

#include "DataStore.h"
#include "ParadoxTableReader.h"
#include "SqlDialect.h"
#include "TableCatalogue.h"
#include "TableCreation.h"
#include "Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int progressEvery = 2000;
const QString connectionName = QStringLiteral("hanvara-paradox-import");

// The files that belong to one Paradox table: the table, its primary and
// secondary indexes, memo file, validity checks and views.
bool isCompanionSuffix(const QString& suffix)
{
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
        return Status::failure(query.lastError().text());
    return Status::success();
}

void removeScratch(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// The columns of an imported table: the fields of the old file, in its order.
struct NewTable
{
    QStringList definitions;
    QStringList names; // quoted
    int passwordColumn = -1; // users only: the password and the user's name
    int userColumn = -1;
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
        layout.definitions << (column.isBinary() ? SqlDialect::quoted(column.name) + QStringLiteral(" BLOB")
                                                 : dialect.columnDefinition(def));
    }
    return layout;
}

} // namespace

ParadoxImport::ParadoxImport(QString dataFolder)
    : m_dataFolder(std::move(dataFolder))
{
}

QStringList ParadoxImport::tableFiles(const QString& dataFolder)
{
    QStringList files;
    const QDir dir(dataFolder);
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Name)) {
        if (f.suffix().compare(QLatin1String("DB"), Qt::CaseInsensitive) == 0)
            files << f.absoluteFilePath();
    }
    return files;
}

bool ParadoxImport::isNeeded(const QString& dataFolder)
{
    return !QFileInfo::exists(DataStore::sqlitePath(dataFolder)) && !tableFiles(dataFolder).isEmpty();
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

QString ParadoxImport::scratchPath() const
{
    return DataStore::sqlitePath(m_dataFolder) + QStringLiteral(".import");
}

Result<ParadoxImportReport> ParadoxImport::run()
{
    const QString target = DataStore::sqlitePath(m_dataFolder);
    if (QFileInfo::exists(target))
        return Result<ParadoxImportReport>::failure(QStringLiteral("%1 exists already").arg(target));
    const QString scratch = scratchPath();
    removeScratch(scratch); // left by an import that did not finish

    ParadoxImportReport report;
    QStringList importedFiles;
    Status status = Status::success();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(scratch);
        if (!db.open())
            status = Status::failure(db.lastError().text());
        else
            status = importAll(db, report, importedFiles);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);

    if (!status || report.importedTables.isEmpty()) {
        removeScratch(scratch);
        if (!status)
            return Result<ParadoxImportReport>::failure(status.error());
        return report;
    }
    if (!QFile::rename(scratch, target)) {
        removeScratch(scratch);
        return Result<ParadoxImportReport>::failure(QStringLiteral("%1 cannot be written").arg(target));
    }
    moveIntoArchive(importedFiles, report);
    return report;
}

Status ParadoxImport::importAll(QSqlDatabase& db, ParadoxImportReport& report, QStringList& importedFiles)
{
    // One transaction: the rows are only written at its end, so a large page
    // cache spares most of the work in between.
    execute(db, QStringLiteral("PRAGMA cache_size=-65536"));
    Transaction transaction(db);
    if (!transaction.isActive())
        return Status::failure(db.lastError().text());
    const QStringList files = tableFiles(m_dataFolder);
    for (int i = 0; i < files.size(); ++i) {
        const Result<bool> imported = importTable(db, files.at(i), i + 1, int(files.size()), report);
        if (!imported)
            return imported.status();
        if (*imported)
            importedFiles << files.at(i);
    }
    return transaction.commit();
}

Result<bool> ParadoxImport::importTable(QSqlDatabase& db, const QString& file, int number, int count,
                                        ParadoxImportReport& report)
{
    const QString fileName = QFileInfo(file).fileName();
    ParadoxTableReader reader;
    const QString table = tableNameFor(file);
    // A second file for one table (names differing only in letter case) is left alone.
    if (!reader.open(file) || TableExists(db, table)) {
        report.unreadableFiles << fileName;
        return false;
    }

    const NewTable layout = newTable(db, table, reader.columns());
    const QString quotedTable = SqlDialect::quoted(table);
    if (!execute(db,
                 QStringLiteral("CREATE TABLE %1 (%2)")
                     .arg(quotedTable, layout.definitions.join(QLatin1String(", "))))) {
        report.unreadableFiles << fileName; // e.g. two fields of one name
        return false;
    }

    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(quotedTable, layout.names.join(QLatin1String(", ")),
                            QStringList(layout.names.size(), QStringLiteral("?")).join(QLatin1String(", "))));
    ParadoxImportProgress progress{table, number, count, 0, reader.rowCount()};
    if (m_progress)
        m_progress(progress);
    QVariantList values;
    for (int row = 0; row < reader.rowCount(); ++row) {
        if (!reader.readRow(row, values)) {
            execute(db, QStringLiteral("DROP TABLE %1").arg(quotedTable));
            report.unreadableFiles << fileName;
            return false;
        }
        if (layout.passwordColumn >= 0) {
            const QString user = layout.userColumn >= 0 ? values.at(layout.userColumn).toString() : QString();
            const Result<QString> stored = storedPassword(user, report);
            if (!stored)
                return Result<bool>::failure(stored.error());
            values[layout.passwordColumn] = *stored;
        }
        for (int c = 0; c < values.size(); ++c)
            insert.bindValue(c, values.at(c));
        if (!insert.exec())
            return Result<bool>::failure(QStringLiteral("%1: %2").arg(table, insert.lastError().text()));
        progress.rowsCopied = row + 1;
        if (m_progress && progress.rowsCopied % progressEvery == 0)
            m_progress(progress);
    }
    if (m_progress && progress.rowsCopied % progressEvery != 0)
        m_progress(progress);
    if (!reader.unreadableMemoFile().isEmpty())
        report.unreadableFiles << reader.unreadableMemoFile();
    report.importedTables << table;
    report.rowsCopied += progress.rowsCopied;
    return true;
}

Result<QString> ParadoxImport::storedPassword(const QString& user, ParadoxImportReport& report)
{
    if (!m_hashPassword)
        return Result<QString>::failure(QStringLiteral("no password for the imported users"));
    report.passwordResetUsers << user;
    return m_hashPassword(m_resetPassword);
}

void ParadoxImport::moveIntoArchive(const QStringList& tableFiles, ParadoxImportReport& report) const
{
    QStringList files;
    for (const QString& table : tableFiles)
        files << companionsOf(table);
    // A folder in which none of the files lies yet: an earlier import's files stay as they are.
    const QDir data(m_dataFolder);
    QString folder = QLatin1String(archiveFolderName);
    for (int n = 2;; ++n) {
        const bool clash = std::any_of(files.begin(), files.end(), [&](const QString& f) {
            return QFileInfo::exists(data.filePath(folder + QLatin1Char('/') + QFileInfo(f).fileName()));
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
