#pragma once

#include "IniFile.h"
#include "SettingsKeys.h"

// Typed access to Hanvara.ini through the keys of SettingsKeys.
class Settings
{
public:
    explicit Settings(const QString& programFolder);
    // The same keys in a settings file elsewhere (a test's, a copy's).
    static Settings atPath(const QString& filePath);

    IniFile& file() { return m_file; }
    const IniFile& file() const { return m_file; }

    int readNumber(const IniKey& key) const;
    // `missing` when the file does not have the key.
    int readNumber(const IniKey& key, int missing) const;
    QString readText(const IniKey& key) const;
    bool writeNumber(const IniKey& key, int value);
    bool writeText(const IniKey& key, const QString& value);

    // The device behind the serial port "COM<number>" (section SerialPorts;
    // /dev/ttyS<number - 1> when the file does not name one).
    QString serialPortDevice(int number) const;

private:
    explicit Settings(IniFile file);

    IniFile m_file;
};
