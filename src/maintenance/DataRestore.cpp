#include "DataRestore.h"

#include "DatabaseSnapshot.h"
#include "LegacyUpgrade.h"
#include "ZipReader.h"
#include "common/Clock.h"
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
const QString checkConnection = QStringLiteral("hanvara-restore-check");

// The tables without which a database is not one of ours.
const char* const requiredTables[] = {"GoMast", "Inout", "Setup"};

Status syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return Status::failure(folder);
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced ? Status::success() : Status::failure(folder);
}

Status replaceFile(const QString& from, const QString& to)
{
    // rename(2) replaces the target in one step.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return Status::failure(QStringLiteral("파일을 옮길 수 없습니다.\n") + to);
    return Status::success();
}

bool isDatabaseFile(const QString& fileName)
{
    return fileName == databaseName || fileName.startsWith(databaseName + QLatin1Char('-'));
}

// The running program holds its lock on the file in the data folder: an
// archived one (older backups hold it) must not take that file's place.
bool isLockFile(const QString& fileName)
{
    return fileName == QLatin1String(DataFolderLock::lockFileName);
}

Status checkDatabase(QSqlDatabase& db, const QString& programFolder, bool legacy)
{
    if (!db.open())
        return Status::failure(QStringLiteral("데이터 파일을 열 수 없습니다."));
    QSqlQuery check(db);
    if (!check.exec(QStringLiteral("PRAGMA integrity_check")) || !check.next()
        || check.value(0).toString() != QLatin1String("ok"))
        return Status::failure(QStringLiteral("데이터 파일이 손상되었습니다."));
    check.finish();
    for (const char* table : requiredTables) {
        if (!TableExists(db, QLatin1String(table)))
            return Status::failure(QStringLiteral("이 프로그램의 데이터가 아닙니다."));
    }
    const CreationContext context{Clock::today(), programFolder};
    const Status created
        = legacy ? LegacyUpgrade::upgrade(db, context) : CreateMissingTables(db, context).status();
    if (!created)
        return Status::failure(QStringLiteral("데이터 테이블을 만들 수 없습니다."));
    return Status::success();
}

} // namespace

DataRestore::DataRestore(QString archivePath, QString dataFolder, QString programFolder)
    : m_archivePath(std::move(archivePath))
    , m_dataFolder(QDir::cleanPath(std::move(dataFolder)))
    , m_programFolder(std::move(programFolder))
{
}

QString DataRestore::stagingFolder(const QString& dataFolder)
{
    return QDir::cleanPath(dataFolder) + QStringLiteral(".restore");
}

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
    if (Status s = reader.checkNames(); !s)
        return Result<int>::failure(s.error());
    discardStaging();
    const QString staging = stagingFolder(m_dataFolder);
    if (!QDir().mkpath(staging))
        return Result<int>::failure(QStringLiteral("복구 폴더를 만들 수 없습니다.\n") + staging);
    if (Status s = reader.extractAll(staging, progress, stop); !s) {
        discardStaging();
        return Result<int>::failure(s.error());
    }
    return int(reader.entries().size());
}

Result<int> DataRestore::stageFolder(const QString& folder) const
{
    discardStaging();
    const QString staging = stagingFolder(m_dataFolder);
    if (!QDir().mkpath(staging))
        return Result<int>::failure(QStringLiteral("복구 폴더를 만들 수 없습니다.\n") + staging);
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files) {
        if (!QFile::copy(file.absoluteFilePath(), QDir(staging).filePath(file.fileName()))) {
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
    const Result<int> count = stage(progress, stop);
    if (!count)
        return count;
    if (status)
        status(QStringLiteral(" 복구할 자료를 검사하고 있습니다."));
    if (Status s = checkStaged(status); !s) {
        discardStaging();
        return Result<int>::failure(s.error());
    }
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
    m_legacyReport = *report;
    // Nothing was imported while a file cannot be read whole.
    if (!report->isComplete())
        return Status::failure(LegacyDataImport::blockedMessage(*report));
    return Status::success();
}

Status DataRestore::checkStaged(const std::function<void(const QString&)>& status) const
{
    const QString staging = stagingFolder(m_dataFolder);
    const bool legacy = ParadoxImport::isNeeded(staging);
    if (legacy) {
        if (Status s = importLegacyTables(status); !s)
            return s;
    }
    if (!QFileInfo::exists(DataStore::sqlitePath(staging)))
        return Status::failure(QStringLiteral("압축 파일에 데이터 파일이 없습니다."));
    Status result = Status::success();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), checkConnection);
        db.setDatabaseName(DataStore::sqlitePath(staging));
        result = checkDatabase(db, m_programFolder, legacy);
        db.close();
    }
    QSqlDatabase::removeDatabase(checkConnection);
    if (!result)
        return result;
    // The content is copied page by page into the open database: same page size.
    const int livePageSize = DatabaseSnapshot::pageSize(DataStore::sqlitePath(m_dataFolder));
    const QString staged = DataStore::sqlitePath(staging);
    if (livePageSize > 0 && DatabaseSnapshot::pageSize(staged) != livePageSize)
        return DatabaseSnapshot::setPageSize(staged, livePageSize);
    return Status::success();
}

Status DataRestore::moveIntoPlace() const
{
    const QString staging = stagingFolder(m_dataFolder);
    if (!QDir().mkpath(m_dataFolder))
        return Status::failure(QStringLiteral("데이터 경로를 만들 수 없습니다."));
    const QFileInfoList staged = QDir(staging).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : staged) {
        if (isDatabaseFile(file.fileName()) || isLockFile(file.fileName()))
            continue;
        if (Status s = replaceFile(file.absoluteFilePath(), QDir(m_dataFolder).filePath(file.fileName())); !s)
            return s;
    }
    // An older installation's tables, kept as the import left them.
    const QString legacyFolder = QDir(staging).filePath(QLatin1String(ParadoxImport::archiveFolderName));
    if (QFileInfo(legacyFolder).isDir()) {
        const QString target = QDir(m_dataFolder).filePath(QLatin1String(ParadoxImport::archiveFolderName));
        QDir().mkpath(target);
        for (const QFileInfo& file : QDir(legacyFolder).entryInfoList(QDir::Files | QDir::Hidden))
            replaceFile(file.absoluteFilePath(), QDir(target).filePath(file.fileName()));
    }
    if (Status s = syncFolder(m_dataFolder); !s)
        return s;
    const QString stagedDatabase = DataStore::sqlitePath(staging);
    const QString liveDatabase = DataStore::sqlitePath(m_dataFolder);
    if (QFileInfo::exists(liveDatabase)) {
        if (Status s = DatabaseSnapshot::replaceContent(stagedDatabase, liveDatabase); !s)
            return Status::failure(QStringLiteral("데이터 파일을 바꿀 수 없습니다.\n") + s.error());
    } else {
        if (Status s = replaceFile(stagedDatabase, liveDatabase); !s)
            return s;
        syncFolder(m_dataFolder);
    }
    StoreSettings::forget();
    discardStaging();
    return Status::success();
}

void DataRestore::discardStaging() const
{
    QDir(stagingFolder(m_dataFolder)).removeRecursively();
}
