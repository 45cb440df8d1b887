#include "SchemaVersion.h"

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

} // namespace SchemaVersion
