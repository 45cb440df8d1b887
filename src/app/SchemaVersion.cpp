#include "SchemaVersion.h"

namespace SchemaVersion {

namespace {

int read(const Settings& settings, int missing)
{
    const IniKey key = SettingsKeys::DataVersion;
    return settings.file().exists()
        ? settings.file().readInteger(QLatin1String(key.section), QLatin1String(key.key), missing)
        : missing;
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
