/*
 * Keeps the auto-update consent number in a settings file, asking only while it reads -1 and
 * storing the answer as 1 or 0.
 */
#include "AutoUpdateConsent.h"

#include "settings/Settings.h"

int ReadAutoUpdateConsent(const QString& settingsFilePath, const std::function<bool(const QString&)>& ask)
{
    Settings settings = Settings::atPath(settingsFilePath);
    const int value = settings.readNumber(SettingsKeys::AutoUpdate);
    // Any stored value other than -1 is returned as it is.
    if (value != -1)
        return value;
    const int answer = ask(autoUpdateQuestion) ? 1 : 0;
    settings.writeNumber(SettingsKeys::AutoUpdate, answer);
    return answer;
}

void WriteAutoUpdateConsent(const QString& settingsFilePath, int value)
{
    Settings::atPath(settingsFilePath).writeNumber(SettingsKeys::AutoUpdate, value);
}
