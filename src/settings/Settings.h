#pragma once

#include "IniFile.h"
#include "SettingsKeys.h"

// Typed access to Hanvara.ini through the keys of SettingsKeys.
class Settings
{
public:
    explicit Settings(const QString& programFolder);

    IniFile& file() { return m_file; }
    const IniFile& file() const { return m_file; }

    int readNumber(const IniKey& key) const;
    QString readText(const IniKey& key) const;
    bool writeNumber(const IniKey& key, int value);
    bool writeText(const IniKey& key, const QString& value);

private:
    IniFile m_file;
};
