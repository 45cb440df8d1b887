#include "Settings.h"

Settings::Settings(const QString& programFolder)
    : m_file(programFolder + QLatin1String(SettingsKeys::settingsFileName))
{
}

int Settings::readNumber(const IniKey& key) const
{
    return m_file.readInteger(QLatin1String(key.section), QLatin1String(key.key), key.defaultNumber);
}

QString Settings::readText(const IniKey& key) const
{
    return m_file.readString(QLatin1String(key.section), QLatin1String(key.key),
                             QString::fromUtf8(key.defaultText));
}

bool Settings::writeNumber(const IniKey& key, int value)
{
    return m_file.writeInteger(QLatin1String(key.section), QLatin1String(key.key), value);
}

bool Settings::writeText(const IniKey& key, const QString& value)
{
    return m_file.writeString(QLatin1String(key.section), QLatin1String(key.key), value);
}
