#include "StartupSequence.h"

#include "ProgramFolders.h"
#include "SchemaVersion.h"
#include "common/Clock.h"
#include "data/SchemaUpgrade.h"

Result<PreparedData> PrepareDataStore(const QString& programFolder, DataStore& store,
                                      const std::function<Status(const QString&)>& beforeOpening)
{
    const Result<DatabaseAlias> alias = ResolveDataFolder(programFolder);
    if (!alias)
        return Result<PreparedData>::failure(alias.error());
    ProgramFolders::setDataFolder(alias->path);

    if (beforeOpening) {
        if (Status s = beforeOpening(alias->path); !s)
            return Result<PreparedData>::failure(s.error());
    }
    if (!store.openSqlite(alias->path))
        return Result<PreparedData>::failure(StartupMessages::storeNotOpened + QLatin1Char('\n')
                                             + alias->path);

    Settings settings(programFolder);
    SchemaUpgrade::UpgradeBeforeCreation(store.database(), SchemaVersion::readBeforeCreation(settings));
    const Result<CreatedNowMarkers> created
        = CreateMissingTables(store.database(), CreationContext{Clock::today(), programFolder});
    if (!created)
        return Result<PreparedData>::failure(StartupMessages::tablesNotCreated);

    PreparedData prepared;
    prepared.alias = *alias;
    prepared.createdNow = *created;
    prepared.previousVersion = SchemaVersion::recordCurrent(settings);
    SchemaUpgrade::UpgradeAfterCreation(store.database(), prepared.previousVersion, prepared.createdNow);
    return prepared;
}
