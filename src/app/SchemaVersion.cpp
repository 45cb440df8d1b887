#include "SchemaVersion.h"

#include "settings/StoreDataVersion.h"

namespace SchemaVersion {

namespace {

int read(const Settings& settings, int missing)
{
    return settings.file().exists() ? settings.readNumber(SettingsKeys::DataVersion, missing) : missing;
}

} // namespace

int readBeforeCreation(const Settings& settings)
{
    return read(settings, 4);
}

int recordCurrent(Settings& settings)
{
    const int version = read(settings, 45);
    settings.writeNumber(SettingsKeys::DataVersion, SettingsKeys::currentDataVersion);
    return version;
}

int readBeforeCreation(const Settings& settings, const QSqlDatabase& db)
{
    return StoreDataVersion::read(db).value_or(readBeforeCreation(settings));
}

int recordCurrent(Settings& settings, const QSqlDatabase& db)
{
    const std::optional<int> shared = StoreDataVersion::read(db);
    const int version = recordCurrent(settings);
    // A failure to record leaves the next start to run the upgrades again,
    // which they are made to survive.
    StoreDataVersion::write(db, SettingsKeys::currentDataVersion);
    return shared.value_or(version);
}

} // namespace SchemaVersion
