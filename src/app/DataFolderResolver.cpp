/*
 * Finds and prepares the data folder named by the alias in aliases.ini. ResolveDataFolder checks
 * the drivers, reads driver and path, and gets any server from StoreAlias::readServer. It makes
 * the path absolute with a trailing separator and asks before a new store where the program folder
 * was used before. Then it writes a missing alias and creates the folder. readServer and
 * writeServer read and write the server keys in the same alias section.
 */
#include "DataFolderResolver.h"

#include "common/FilePath.h"
#include "data/DataStore.h"
#include "data/ParadoxImport.h"
#include "data/StoreErrors.h"
#include "settings/IniFile.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>

namespace {

const QString& defaultDriver = StoreAlias::sqliteDriver;

QString aliasKey(const char* key)
{
    return QLatin1String(key);
}

IniFile aliasFile(const QString& programFolder)
{
    return IniFile(ProgramFiles::aliasFile(programFolder));
}

// Creates the alias pointing to the folder "Data" under the program folder.
Status createAlias(IniFile& aliases, const QString& programFolder)
{
    // QDir::mkdir makes only the last folder level, so a missing program folder fails here as
    // aliasFailed.
    const QString name = QLatin1String(SettingsKeys::aliasName);
    const QString dataFolder = FilePath::join(programFolder, QStringLiteral("Data"));
    if (!QDir().exists(dataFolder) && !QDir().mkdir(dataFolder))
        return Status::failure(StartupMessages::aliasFailed);
    if (!aliases.writeString(name, QLatin1String(SettingsKeys::aliasDriverKey), defaultDriver)
        || !aliases.writeString(name, QLatin1String(SettingsKeys::aliasPathKey),
                                QDir::toNativeSeparators(dataFolder)))
        return Status::failure(StartupMessages::aliasFailed);
    return Status::success();
}

// The settings file records a data version: this program folder was used before.
bool installationRecorded(const QString& programFolder)
{
    const Settings settings(programFolder);
    return settings.file().hasKey(QLatin1String(SettingsKeys::DataVersion.section),
                                  QLatin1String(SettingsKeys::DataVersion.key));
}

} // namespace

std::optional<PostgresTarget> StoreAlias::readServer(const QString& programFolder)
{
    namespace K = SettingsKeys;
    const IniFile aliases = aliasFile(programFolder);
    const QString name = aliasKey(K::aliasName);
    // A missing driver key reads as the SQLite driver, and the comparison ignores case, so "qpsql"
    // also names a server.
    if (aliases.readString(name, aliasKey(K::aliasDriverKey), defaultDriver)
            .compare(postgresDriver, Qt::CaseInsensitive)
        != 0)
        return std::nullopt;
    PostgresTarget target;
    target.host = aliases.readString(name, aliasKey(K::aliasHostKey));
    // A missing port falls back to 5432, PostgreSQL's default.
    target.port = aliases.readInteger(name, aliasKey(K::aliasPortKey), 5432);
    target.database = aliases.readString(name, aliasKey(K::aliasDatabaseKey));
    target.user = aliases.readString(name, aliasKey(K::aliasUserKey));
    return target;
}

Status StoreAlias::writeServer(const QString& programFolder, const std::optional<PostgresTarget>& server)
{
    namespace K = SettingsKeys;
    IniFile aliases = aliasFile(programFolder);
    const QString name = aliasKey(K::aliasName);
    bool written
        = aliases.writeString(name, aliasKey(K::aliasDriverKey), server ? postgresDriver : defaultDriver);
    if (server) {
        written = written && aliases.writeString(name, aliasKey(K::aliasHostKey), server->host)
            && aliases.writeInteger(name, aliasKey(K::aliasPortKey), server->port)
            && aliases.writeString(name, aliasKey(K::aliasDatabaseKey), server->database)
            && aliases.writeString(name, aliasKey(K::aliasUserKey), server->user);
    }
    return written ? Status::success() : Status::failure(StartupMessages::aliasFailed);
}

QString StartupMessages::storeMissingQuestion(const QString& storePath)
{
    return QStringLiteral("이 컴퓨터에서 쓰던 자료가 있었지만 데이터 파일이 없거나 비어 있습니다:\n%1\n\n"
                          "드라이브가 연결되어 있는지, 데이터 경로(aliases.ini)가 맞는지 확인하세요.\n"
                          "새 빈 데이터 파일을 만들고 시작할까요?\n"
                          "(아니오: 아무것도 바꾸지 않고 프로그램을 끝냅니다.)")
        .arg(QDir::toNativeSeparators(storePath));
}

Result<DatabaseAlias> ResolveDataFolder(const QString& programFolder,
                                        const std::function<bool(const QString&)>& confirmNewStore)
{
    // Checked first, even when the alias names a server.
    if (!QSqlDatabase::isDriverAvailable(defaultDriver))
        return Result<DatabaseAlias>::failure(StartupMessages::engineMissing);

    IniFile aliases = aliasFile(programFolder);
    // An alias file that exists but cannot be read fails here rather than reading as having no
    // alias.
    if (aliases.exists() && !QFileInfo(aliases.path()).isReadable())
        return Result<DatabaseAlias>::failure(StartupMessages::aliasFailed);
    const QString name = QLatin1String(SettingsKeys::aliasName);
    const bool aliasMissing = !aliases.hasSection(name);

    DatabaseAlias alias;
    alias.driver = aliases.readString(name, QLatin1String(SettingsKeys::aliasDriverKey), defaultDriver);
    QString path = aliases.readString(name, QLatin1String(SettingsKeys::aliasPathKey));
    // An empty PATH falls back to the same Data folder that createAlias writes.
    if (path.isEmpty())
        path = FilePath::join(programFolder, QStringLiteral("Data"));
    alias.server = StoreAlias::readServer(programFolder);
    if (alias.server) {
        if (!QSqlDatabase::isDriverAvailable(StoreAlias::postgresDriver))
            return Result<DatabaseAlias>::failure(StartupMessages::serverDriverMissing);
        if (alias.server->database.isEmpty() || alias.server->user.isEmpty())
            return Result<DatabaseAlias>::failure(StartupMessages::serverIncomplete);
        // The driver is stored in its canonical spelling; e.g. "qsqlite" below becomes "QSQLITE".
        alias.driver = StoreAlias::postgresDriver;
    } else if (alias.driver.compare(defaultDriver, Qt::CaseInsensitive) != 0) {
        return Result<DatabaseAlias>::failure(StartupMessages::folderUnknown);
    } else {
        alias.driver = defaultDriver;
    }
    // A relative path is taken from the program folder, not from wherever the
    // program was started.
    path = QDir(programFolder).absoluteFilePath(QDir::fromNativeSeparators(path));
    alias.path = ProgramFolders::withTrailingSeparator(path);

    // Where data was kept before, a missing store is a fault (an unplugged
    // drive, a damaged alias), not a first start: nothing is created unasked.
    // (A server's store is not in the folder: the server answers for it.)
    if (!alias.server && installationRecorded(programFolder) && !DataStore::holdsData(alias.path)
        && !ParadoxImport::isNeeded(alias.path)) {
        if (!confirmNewStore
            || !confirmNewStore(StartupMessages::storeMissingQuestion(DataStore::sqlitePath(alias.path))))
            return Result<DatabaseAlias>::failure(QString());
    }
    if (aliasMissing) {
        if (Status s = createAlias(aliases, programFolder); !s)
            return Result<DatabaseAlias>::failure(
                StoreErrors::isDiskFull(QSqlError(), programFolder) ? StoreErrors::diskFull : s.error());
    }

    const QFileInfo folder(alias.path);
    // Only one folder level is created, so a data path whose parent is missing fails.
    if (!folder.exists() && !QDir().mkdir(alias.path))
        return Result<DatabaseAlias>::failure(StartupMessages::folderNotCreated);
    // Catches a path that exists but is a file.
    if (!QFileInfo(alias.path).isDir())
        return Result<DatabaseAlias>::failure(StartupMessages::folderNotCreated);
    return alias;
}
