#include "DataFolderResolver.h"

#include "IniFile.h"
#include "ProgramFolders.h"
#include "SettingsKeys.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>

namespace {

const QString defaultDriver = QStringLiteral("QSQLITE");

// Makes sure the alias exists; creates it and the folder "Data" if not.
Status ensureAlias(IniFile& aliases, const QString& programFolder)
{
    const QString name = QLatin1String(SettingsKeys::aliasName);
    if (aliases.exists() && !QFileInfo(aliases.path()).isReadable())
        return Status::failure(StartupMessages::aliasFailed);
    if (aliases.hasSection(name))
        return Status::success();
    const QString dataFolder = programFolder + QStringLiteral("Data");
    if (!QDir().exists(dataFolder) && !QDir().mkdir(dataFolder))
        return Status::failure(StartupMessages::aliasFailed);
    if (!aliases.writeString(name, QLatin1String(SettingsKeys::aliasDriverKey), defaultDriver)
        || !aliases.writeString(name, QLatin1String(SettingsKeys::aliasPathKey),
                                QDir::toNativeSeparators(dataFolder)))
        return Status::failure(StartupMessages::aliasFailed);
    return Status::success();
}

} // namespace

Result<DatabaseAlias> ResolveDataFolder(const QString& programFolder)
{
    const QString driver = defaultDriver;
    if (!QSqlDatabase::isDriverAvailable(driver))
        return Result<DatabaseAlias>::failure(StartupMessages::engineMissing);

    IniFile aliases(programFolder + QLatin1String(SettingsKeys::aliasFileName));
    if (Status s = ensureAlias(aliases, programFolder); !s)
        return Result<DatabaseAlias>::failure(s.error());

    const QString name = QLatin1String(SettingsKeys::aliasName);
    DatabaseAlias alias;
    alias.driver = aliases.readString(name, QLatin1String(SettingsKeys::aliasDriverKey), defaultDriver);
    QString path = aliases.readString(name, QLatin1String(SettingsKeys::aliasPathKey));
    if (path.isEmpty())
        path = programFolder + QStringLiteral("Data");
    if (alias.driver.compare(defaultDriver, Qt::CaseInsensitive) != 0)
        return Result<DatabaseAlias>::failure(StartupMessages::folderUnknown);
    alias.driver = defaultDriver;
    // A relative path is taken from the program folder, not from wherever the
    // program was started.
    path = QDir(programFolder).absoluteFilePath(QDir::fromNativeSeparators(path));
    alias.path = ProgramFolders::withTrailingSeparator(path);

    const QFileInfo folder(alias.path);
    if (!folder.exists() && !QDir().mkdir(alias.path))
        return Result<DatabaseAlias>::failure(StartupMessages::folderNotCreated);
    if (!QFileInfo(alias.path).isDir())
        return Result<DatabaseAlias>::failure(StartupMessages::folderNotCreated);
    return alias;
}
