/*
 * Runs the data side of start-up in a fixed order: resolve the data folder, open a server or local
 * store, upgrade what must change before tables exist, create missing tables, record the data
 * version, upgrade the rest, then collect duplicated customer numbers. Each checked step that
 * fails returns the message to show and skips every later step.
 */
#include "StartupSequence.h"

#include "SchemaVersion.h"
#include "common/Clock.h"
#include "data/SchemaUpgrade.h"
#include "data/StoreErrors.h"
#include "data/TableCatalogue.h"
#include "settings/ProgramFolders.h"

Result<PreparedData>
PrepareDataStore(const QString& programFolder, DataStore& store,
                 const std::function<Status(const QString&)>& beforeOpening,
                 const std::function<bool(const QString&)>& confirmNewStore,
                 const std::function<Status(DataStore&, const PostgresTarget&)>& openServer)
{
    const Result<DatabaseAlias> alias = ResolveDataFolder(programFolder, confirmNewStore);
    if (!alias)
        return Result<PreparedData>::failure(alias.error());
    ProgramFolders::setDataFolder(alias->path);

    if (alias->server) {
        // Without openServer a single openPostgres try is made.
        const Status opened
            = openServer ? openServer(store, *alias->server) : store.openPostgres(*alias->server);
        if (!opened)
            return Result<PreparedData>::failure(opened.error());
    } else if (beforeOpening) {
        // beforeOpening runs only for a local store, and its failure returns before the store is
        // opened.
        if (Status s = beforeOpening(alias->path); !s)
            return Result<PreparedData>::failure(s.error());
    }
    // A server store is already open here, so only a local store is opened, after beforeOpening
    // succeeded.
    if (!alias->server && !store.openSqlite(alias->path))
        return Result<PreparedData>::failure(StoreErrors::isDiskFull(QSqlError(), alias->path)
                                                 ? StoreErrors::diskFull
                                                 : StartupMessages::storeNotOpened + QLatin1Char('\n')
                                                     + alias->path);

    Settings settings(programFolder);
    // The old version is read before tables are created, taking the store's own record over the
    // settings file.
    SchemaUpgrade::UpgradeBeforeCreation(store.database(),
                                         SchemaVersion::readBeforeCreation(settings, store.database()));
    const Result<CreatedNowMarkers> created
        = CreateMissingTables(store.database(), CreationContext{Clock::today(), programFolder});
    if (!created)
        return Result<PreparedData>::failure(StoreErrors::isDiskFull(QSqlError(), alias->path)
                                                 ? StoreErrors::diskFull
                                                 : StartupMessages::tablesNotCreated);

    PreparedData prepared;
    prepared.alias = *alias;
    prepared.createdNow = *created;
    // recordCurrent writes the current version and returns the earlier one, which
    // UpgradeAfterCreation uses together with the markers of tables just made.
    prepared.previousVersion = SchemaVersion::recordCurrent(settings, store.database());
    SchemaUpgrade::UpgradeAfterCreation(store.database(), prepared.previousVersion, prepared.createdNow);
    const TableDef& customers = TableCatalogue::get(QStringLiteral("GoMast"));
    for (const IndexDef& index : customers.indexes) {
        // The unique index itself keeps numbers from repeating: only a store
        // where it could not be made is scanned for the numbers in the way.
        if (!index.unique || IndexExists(store.database(), customers, index))
            continue;
        // The numbers found for each missing unique index are appended, for
        // duplicateNumbersMessage to list.
        const Result<QStringList> duplicates = DuplicateKeys(store.database(), customers, index);
        if (!duplicates)
            return Result<PreparedData>::failure(StartupMessages::tablesNotCreated);
        prepared.duplicateCustomerNumbers << *duplicates;
    }
    return prepared;
}

QString StartupMessages::duplicateNumbersMessage(const QStringList& numbers)
{
    // No duplicates give an empty message, so there is nothing to show.
    if (numbers.isEmpty())
        return {};
    return QStringLiteral("고객번호가 겹치는 고객이 있습니다:\n%1\n\n"
                          "고객정보 수정의 \"번호변경\"으로 한 쪽의 번호를 바꾸세요.\n"
                          "바꿀 때까지는 같은 번호가 또 등록되는 것을 막을 수 없습니다.")
        .arg(numbers.join(QStringLiteral(", ")));
}
