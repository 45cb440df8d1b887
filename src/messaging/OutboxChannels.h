#pragma once

#include "Outbox.h"
#include "QuickSms.h"
#include "SmtpSettings.h"
#include "SuremLibrary.h"
#include "common/Result.h"

#include <memory>

// The far ends of the outbox: one message at a time, on the calling thread.
class OutboxChannels
{
public:
    virtual ~OutboxChannels() = default;
    virtual Status sendSms(const OutboxMessage& message) = 0;
    virtual Status sendEmail(const OutboxMessage& message) = 0;
};

// The SMS service's library with the account of the quick SMS screen
// (section "SUREM" of the settings file), and the relay of the e-mail
// screen (section "SMTP"). The relay's password is never stored: it comes
// from the environment variable HANVARA_SMTP_PASSWORD, and without it the
// relay is used without a login.
class ServiceChannels : public OutboxChannels
{
public:
    explicit ServiceChannels(const QString& programFolder);
    ~ServiceChannels() override;

    Status sendSms(const OutboxMessage& message) override;
    Status sendEmail(const OutboxMessage& message) override;

    static QString subjectFor(const QString& kind);

private:
    QString m_programFolder;
    SuremLibrary m_library;
    std::unique_ptr<QuickSms> m_sms;
    SmtpSettings m_smtp;
};
