/*
 * Wraps an IniFile so that callers use IniKey values instead of names: each read turns the key's
 * ASCII section and key names into strings and supplies the key's default.
 */
#include "Settings.h"

#include "ProgramFiles.h"

Settings::Settings(const QString& programFolder)
    : m_file(ProgramFiles::settingsFile(programFolder))
{
}

Settings::Settings(IniFile file)
    : m_file(std::move(file))
{
}

Settings Settings::atPath(const QString& filePath)
{
    return Settings(IniFile(filePath));
}

int Settings::readNumber(const IniKey& key) const
{
    return readNumber(key, key.defaultNumber);
}

int Settings::readNumber(const IniKey& key, int missing) const
{
    return m_file.readInteger(QLatin1String(key.section), QLatin1String(key.key), missing);
}

QString Settings::readText(const IniKey& key) const
{
    // Default texts are decoded as UTF-8 because some of them hold non-ASCII text.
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

QString Settings::serialPortDevice(int number) const
{
    // Port number 1 reads the key COM1 and, when it is absent, falls back to /dev/ttyS0; the
    // device index is always one below the port number.
    return m_file.readString(QLatin1String(SettingsKeys::serialPortSection),
                             QStringLiteral("COM%1").arg(number),
                             QStringLiteral("/dev/ttyS%1").arg(number - 1));
}
