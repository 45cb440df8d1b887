#pragma once

#include "EmailMessage.h"
#include "SmtpAccount.h"
#include "common/Result.h"

#include <QStringList>

// What the e-mail window holds before a mailing: the addresses, the relay's
// account and the message. check() refuses an incomplete form with the
// message for the user; compose() builds the message once it passed.
struct EmailForm
{
    QStringList recipients;
    SmtpAccount account;
    EmailContent content;

    // The checks in order; the first that fails.
    Status check() const;
    Result<EmailMessage> compose() const { return EmailMessage::compose(content); }
};
