/*
 * Implements DataRestore's steps. stage() or stageFolder() fill the staging folder beside the data
 * folder. checkStaged() verifies what is staged: it imports an older installation's tables, checks
 * the manifest and pages, or checks the server dump. moveIntoPlace() then renames files into the
 * data folder or restores the server's store. prepare() chains staging and checking, and removes
 * the staging folder on failure or stop. Each step derives the staging path from m_dataFolder
 * through stagingFolder(). Apart from the legacy import report, no state passes between calls.
 */
#include "DataRestore.h"

#include "ArchiveManifest.h"
#include "LegacyUpgrade.h"
#include "ServerDump.h"
#include "StoreCopy.h"
#include "ZipReader.h"
#include "common/Clock.h"
#include "common/FilePath.h"
#include "data/DataFolderLock.h"
#include "data/DataStore.h"
#include "data/ParadoxImport.h"
#include "data/TableCreation.h"
#include "maintenance/LegacyDataImport.h"
#include "settings/StoreSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString databaseName = QLatin1String(DataStore::sqliteFileName);
// A connection name of its own, so checking or copying the staged file never touches the program's
// default connection.
const QString checkConnection = QStringLiteral("hanvara-restore-check");

// The tables without which a database is not one of ours.
const char* const requiredTables[] = {"GoMast", "Inout", "Setup"};

// Syncs the directory itself, so that renames into it survive a crash. A failure carries only the
// folder's path as its text.
Status syncFolder(const QString& folder)
{
    // O_DIRECTORY makes open fail when the path is not a directory.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return Status::failure(folder);
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced ? Status::success() : Status::failure(folder);
}

// Staging sits beside the data folder, so the rename stays on one file system. A failure names the
// target path.
Status replaceFile(const QString& from, const QString& to)
{
    // rename(2) replaces the target in one step.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return Status::failure(QStringLiteral("파일을 옮길 수 없습니다.\n") + to);
    return Status::success();
}

bool isManifest(const QString& fileName)
{
    return fileName == QLatin1String(ArchiveManifest::fileName);
}

// With the database named D, this matches D, D-wal, D-shm, any other "D-" name and the dump. None
// of them move with the other files: the database has its own rename, and the dump goes through
// pg_restore.
bool isDatabaseFile(const QString& fileName)
{
    return fileName == databaseName || fileName.startsWith(databaseName + QLatin1Char('-'))
        || fileName == QLatin1String(ServerDump::fileName);
}

// The running program holds its lock on the file in the data folder: an
// archived one (older backups hold it) must not take that file's place.
bool isLockFile(const QString& fileName)
{
    return fileName == QLatin1String(DataFolderLock::lockFileName);
}

// The manifest packed with the database, when the archive has one.
std::optional<ArchiveManifest> stagedManifest(const QString& staging)
{
    // A manifest that does not open counts as none, which selects the full check as for older
    // backups.
    QFile file(FilePath::join(staging, QLatin1String(ArchiveManifest::fileName)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ArchiveManifest::parse(file.readAll());
}

// SQLite's full check reads every index entry (seconds on a large store);
// the quick one does the rest, which is enough for a file whose checksum and
// row counts are those recorded when it was packed.
Status checkPages(QSqlDatabase& db, bool quick)
{
    // A clean database reports a single row "ok". Any other first row, or a failed statement,
    // counts as corruption.
    QSqlQuery check(db);
    if (!check.exec(QLatin1String(quick ? "PRAGMA quick_check" : "PRAGMA integrity_check")) || !check.next()
        || check.value(0).toString() != QLatin1String("ok"))
        return Status::failure(QStringLiteral("데이터 파일이 손상되었습니다."));
    return Status::success();
}

// Checks run from cheapest to costliest, and the upgrade comes last. The checksum is compared
// before the file is opened, while it is still byte for byte as unpacked; the upgrade may change
// the file.
Status checkDatabase(QSqlDatabase& db, const QString& programFolder,
                     const std::optional<ArchiveManifest>& manifest)
{
    if (manifest) {
        if (Status s = manifest->matchesFile(db.databaseName()); !s)
            return s;
    }
    if (!db.open())
        return Status::failure(QStringLiteral("데이터 파일을 열 수 없습니다."));
    // The quick check is chosen only when a manifest vouches for the file.
    if (Status s = checkPages(db, manifest.has_value()); !s)
        return s;
    for (const char* table : requiredTables) {
        if (!TableExists(db, QLatin1String(table)))
            return Status::failure(QStringLiteral("이 프로그램의 데이터가 아닙니다."));
    }
    if (manifest) {
        // Row counts are compared only after the tables are known to exist.
        if (Status s = manifest->matchesRows(db.databaseName()); !s)
            return s;
    }
    const CreationContext context{Clock::today(), programFolder};
    // Brought up to the current layout, whether the files of an older
    // installation were just imported or the archive is of an earlier release.
    const Status created = LegacyUpgrade::upgrade(db, context);
    if (!created)
        return Status::failure(QStringLiteral("데이터 테이블을 만들 수 없습니다."));
    return Status::success();
}

} // namespace

// The data folder is cleaned once, so the paths built from it in later steps all share one form.
DataRestore::DataRestore(QString archivePath, QString dataFolder, QString programFolder,
                         std::optional<PostgresTarget> server)
    : m_archivePath(std::move(archivePath))
    , m_dataFolder(QDir::cleanPath(std::move(dataFolder)))
    , m_programFolder(std::move(programFolder))
    , m_server(std::move(server))
{
}

// Example: "/srv/data/" gives "/srv/data.restore". The folder is a sibling of the data folder, not
// inside it.
QString DataRestore::stagingFolder(const QString& dataFolder)
{
    return QDir::cleanPath(dataFolder) + QStringLiteral(".restore");
}

// Only opens and checks names; nothing is extracted.
Status DataRestore::checkArchive() const
{
    ZipReader reader;
    if (Status s = reader.open(m_archivePath); !s)
        return Status::failure(QStringLiteral("압축 파일을 열 수 없습니다.\r\r") + s.error());
    return reader.checkNames();
}

Result<int> DataRestore::stage(const ArchiveProgressCallback& progress, const StopRequest& stop) const
{
    ZipReader reader;
    if (Status s = reader.open(m_archivePath); !s)
        return Result<int>::failure(s.error());
    // Names are refused before anything is written to disk.
    if (Status s = reader.checkNames(); !s)
        return Result<int>::failure(s.error());
    // Clears what an earlier, unfinished run left, so only this archive's files end up staged.
    discardStaging();
    const QString staging = stagingFolder(m_dataFolder);
    if (!QDir().mkpath(staging))
        return Result<int>::failure(QStringLiteral("복구 폴더를 만들 수 없습니다.\n") + staging);
    // An extraction failure or a stop leaves no staging folder behind.
    if (Status s = reader.extractAll(staging, progress, stop); !s) {
        discardStaging();
        return Result<int>::failure(s.error());
    }
    const QList<ZipReader::Entry>& entries = reader.entries();
    // The manifest belongs to the archive, not the data. Example: six entries including the
    // manifest give 5.
    return int(std::count_if(entries.begin(), entries.end(),
                             [](const ZipReader::Entry& entry) { return !isManifest(entry.name); }));
}

// Hidden files are copied as well; sub-folders are not. Any copy failure removes the staging
// folder and names the file.
Result<int> DataRestore::stageFolder(const QString& folder) const
{
    discardStaging();
    const QString staging = stagingFolder(m_dataFolder);
    if (!QDir().mkpath(staging))
        return Result<int>::failure(QStringLiteral("복구 폴더를 만들 수 없습니다.\n") + staging);
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files) {
        if (!QFile::copy(file.absoluteFilePath(), FilePath::join(staging, file.fileName()))) {
            discardStaging();
            return Result<int>::failure(QStringLiteral("파일을 복사할 수 없습니다.\n")
                                        + file.absoluteFilePath());
        }
    }
    return int(files.size());
}

Result<int> DataRestore::prepare(const ArchiveProgressCallback& progress,
                                 const std::function<void(const QString&)>& status,
                                 const StopRequest& stop) const
{
    // stage() has already handled its own failure or stop, so its result is returned as is.
    const Result<int> count = stage(progress, stop);
    if (!count)
        return count;
    if (status)
        status(QStringLiteral(" 복구할 자료를 검사하고 있습니다."));
    if (Status s = checkStaged(status); !s) {
        discardStaging();
        return Result<int>::failure(s.error());
    }
    // A stop is only noticed here after the check has finished; the staged files are then
    // discarded.
    if (stop && stop()) {
        discardStaging();
        return Result<int>::failure(ArchiveProgress::stoppedMessage());
    }
    return count;
}

QString DataRestore::faultyArchiveMessage()
{
    return QStringLiteral(
        "복구한 자료에 문제가 있거나, 프로그램 버전과 맞지 않습니다.\r\r구입처에 문의하세요");
}

QString DataRestore::doneMessage(int fileCount)
{
    return QStringLiteral("압축 풀기 완료 : ") + QString::number(fileCount)
        + QStringLiteral("\r\r프로그램을 다시 실행하십시오");
}

// Runs the older installation's import on the staging folder and reports each table through
// `status`.
Status DataRestore::importLegacyTables(const std::function<void(const QString&)>& status) const
{
    const QString staging = stagingFolder(m_dataFolder);
    const Result<ParadoxImportReport> report
        = LegacyDataImport::run(m_programFolder, staging, [&status](const ParadoxImportProgress& p) {
              if (status)
                  status(QStringLiteral(" %1 테이블 변환 중...").arg(p.table));
          });
    if (!report)
        return Status::failure(LegacyDataImport::failedMessage(report.error()));
    // Kept even when incomplete, so legacyReport() can show what blocked the import.
    m_legacyReport = *report;
    // Nothing was imported while a file cannot be read whole.
    if (!report->isComplete())
        return Status::failure(LegacyDataImport::blockedMessage(*report));
    return Status::success();
}

Status DataRestore::checkStaged(const std::function<void(const QString&)>& status) const
{
    // Decided by what is staged, not by the archive's name.
    const bool legacy = ParadoxImport::isNeeded(stagingFolder(m_dataFolder));
    // A server restore with no legacy tables needs only the dump's own check. Legacy tables on a
    // server go through the SQLite path and are copied later.
    if (m_server && !legacy)
        return checkStagedDump();
    if (legacy) {
        if (Status s = importLegacyTables(status); !s)
            return s;
    }
    // Imported tables have no manifest, so legacy forces the full check.
    return checkStagedDatabase(legacy);
}

Status DataRestore::checkImported() const
{
    return checkStagedDatabase(true);
}

// Shared by checkStaged() and checkImported(); legacy only decides whether a manifest is looked
// for.
Status DataRestore::checkStagedDatabase(bool legacy) const
{
    const QString staging = stagingFolder(m_dataFolder);
    // Checked before any connection is added, so a missing file is reported as such rather than as
    // an open failure.
    if (!QFileInfo::exists(DataStore::sqlitePath(staging)))
        return Status::failure(QStringLiteral("압축 파일에 데이터 파일이 없습니다."));
    Status result = Status::success();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), checkConnection);
        db.setDatabaseName(DataStore::sqlitePath(staging));
        result = checkDatabase(db, m_programFolder, legacy ? std::nullopt : stagedManifest(staging));
        db.close();
    }
    QSqlDatabase::removeDatabase(checkConnection);
    return result;
}

// A missing dump gets a message of its own; a present one is left to ServerDump::check.
Status DataRestore::checkStagedDump() const
{
    const QString dump = QDir(stagingFolder(m_dataFolder)).filePath(QLatin1String(ServerDump::fileName));
    if (!QFileInfo::exists(dump))
        return Status::failure(
            QStringLiteral("압축 파일에 PostgreSQL 데이터베이스의 백업이 없습니다.\n"
                           "이 컴퓨터의 데이터 파일을 서버로 옮기려면 \"자료 이전\"을 쓰세요."));
    return ServerDump::check(dump);
}

Status DataRestore::copyStagedToServer() const
{
    // Reuses the check connection's name; the DataStore closes it when it goes out of scope.
    DataStore staged(checkConnection);
    if (Status opened = staged.openSqlite(stagingFolder(m_dataFolder)); !opened)
        return opened;
    // Only the copy's status is kept. The second field of the target is left empty.
    return StoreCopy::copyTo(staged.database(), StoreCopyTarget{m_server, {}}).status();
}

Status DataRestore::moveStagedFiles() const
{
    const QString staging = stagingFolder(m_dataFolder);
    // The data folder may not exist yet; it is created before anything moves.
    if (!QDir().mkpath(m_dataFolder))
        return Status::failure(QStringLiteral("데이터 경로를 만들 수 없습니다."));
    // Hidden and system files are included, so everything unpacked is considered.
    const QFileInfoList staged = QDir(staging).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : staged) {
        if (isDatabaseFile(file.fileName()) || isLockFile(file.fileName()) || isManifest(file.fileName()))
            continue;
        // Stops at the first failure. Files already moved stay in the data folder, but the
        // database has not been replaced yet.
        if (Status s = replaceFile(file.absoluteFilePath(), FilePath::join(m_dataFolder, file.fileName()));
            !s)
            return s;
    }
    // An older installation's tables, kept as the import left them.
    const QString legacyFolder = FilePath::join(staging, QLatin1String(ParadoxImport::archiveFolderName));
    // Present only after an older installation's import kept its tables in staging.
    if (QFileInfo(legacyFolder).isDir()) {
        const QString target = FilePath::join(m_dataFolder, QLatin1String(ParadoxImport::archiveFolderName));
        QDir().mkpath(target);
        for (const QFileInfo& file : QDir(legacyFolder).entryInfoList(QDir::Files | QDir::Hidden)) {
            replaceFile(file.absoluteFilePath(), FilePath::join(target, file.fileName()));
            // Imported from the data folder itself into a server's store: the
            // tables leave its top as they do when imported into the file.
            if (m_server)
                QFile::remove(FilePath::join(m_dataFolder, file.fileName()));
        }
    }
    // Makes the renames into the data folder durable before the caller goes on.
    return syncFolder(m_dataFolder);
}

Status DataRestore::moveIntoPlace() const
{
    const QString staging = stagingFolder(m_dataFolder);
    // On a server, the staged SQLite file exists only after a legacy import. Otherwise the
    // archive's dump is restored.
    if (m_server) {
        // The database first, all of it or nothing; the files follow only
        // when it went in.
        if (Status s = QFileInfo::exists(DataStore::sqlitePath(staging))
                ? copyStagedToServer()
                : ServerDump::restore(*m_server,
                                      FilePath::join(staging, QLatin1String(ServerDump::fileName)));
            !s)
            return s;
        // Files move only once the database has gone in, so a failed restore leaves the folder as
        // it was.
        if (Status s = moveStagedFiles(); !s)
            return s;
        // Called only after the store's data has changed; the staging folder is discarded last.
        StoreSettings::forget();
        discardStaging();
        return Status::success();
    }
    if (Status s = moveStagedFiles(); !s)
        return s;
    // The staged database takes the place of the live one in one rename; the
    // live one's journal files go first, or SQLite would apply the old
    // write-ahead log to the new file. The program's connection is closed.
    const QString liveDatabase = DataStore::sqlitePath(m_dataFolder);
    // Missing journal files are no error; remove simply fails for them.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(liveDatabase + QLatin1String(suffix));
    if (Status s = replaceFile(DataStore::sqlitePath(staging), liveDatabase); !s)
        return s;
    // The database's rename is synced before the staging folder is removed.
    if (Status s = syncFolder(m_dataFolder); !s)
        return s;
    StoreSettings::forget();
    discardStaging();
    return Status::success();
}

void DataRestore::discardStaging() const
{
    // A missing staging folder is not an error, and the result is not checked.
    QDir(stagingFolder(m_dataFolder)).removeRecursively();
}
