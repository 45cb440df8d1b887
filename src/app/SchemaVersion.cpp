#include "SchemaVersion.h"

namespace SchemaVersion {

int recordCurrent(Settings& settings)
{
    const IniKey key = SettingsKeys::DataVersion;
    const int version = settings.file().exists()
        ? settings.file().readInteger(QLatin1String(key.section), QLatin1String(key.key), 45)
        : 45;
    settings.writeNumber(key, SettingsKeys::currentDataVersion);
    return version;
}

} // namespace SchemaVersion
