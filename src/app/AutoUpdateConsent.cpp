#include "AutoUpdateConsent.h"

#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

namespace {
const IniKey key = SettingsKeys::AutoUpdate;
}

int ReadAutoUpdateConsent(const QString& settingsFilePath, const std::function<bool(const QString&)>& ask)
{
    IniFile file(settingsFilePath);
    const int value = file.readInteger(QLatin1String(key.section), QLatin1String(key.key), key.defaultNumber);
    if (value != -1)
        return value;
    const int answer = ask(autoUpdateQuestion) ? 1 : 0;
    file.writeInteger(QLatin1String(key.section), QLatin1String(key.key), answer);
    return answer;
}

void WriteAutoUpdateConsent(const QString& settingsFilePath, int value)
{
    IniFile(settingsFilePath).writeInteger(QLatin1String(key.section), QLatin1String(key.key), value);
}
