#pragma once

#include <QString>

// What the e-mail screen keeps in the settings file (section "SMTP") between
// runs: the relay, the account and the sender. The password never goes there.
struct SmtpSettings
{
    QString host;
    QString user;
    QString senderName;
    QString senderAddress;

    // Empty values when the settings file does not exist yet.
    static SmtpSettings load(const QString& programFolder);
    bool save(const QString& programFolder) const;
};
