/*
 * Reads and writes the relay, account and sender fields of the program folder's settings file
 * through Settings.
 */
#include "SmtpSettings.h"

#include "settings/Settings.h"

SmtpSettings SmtpSettings::load(const QString& programFolder)
{
    const Settings settings(programFolder);
    SmtpSettings stored;
    // With no file yet, the default-constructed empty values come back.
    if (!settings.file().exists())
        return stored;
    stored.host = settings.readText(SettingsKeys::SmtpServer);
    stored.user = settings.readText(SettingsKeys::SmtpUserId);
    stored.senderName = settings.readText(SettingsKeys::SmtpHeader);
    stored.senderAddress = settings.readText(SettingsKeys::SmtpSender);
    return stored;
}

bool SmtpSettings::save(const QString& programFolder) const
{
    Settings settings(programFolder);
    // The section name comes from SmtpServer's key, and all four values go to replaceSection in
    // one call, whose result is returned.
    return settings.file().replaceSection(QLatin1String(SettingsKeys::SmtpServer.section),
                                          {{QLatin1String(SettingsKeys::SmtpServer.key), host},
                                           {QLatin1String(SettingsKeys::SmtpUserId.key), user},
                                           {QLatin1String(SettingsKeys::SmtpHeader.key), senderName},
                                           {QLatin1String(SettingsKeys::SmtpSender.key), senderAddress}});
}
