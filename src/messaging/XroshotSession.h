#pragma once

#include "XroshotLibrary.h"
#include "common/Result.h"

#include <QStringList>

// A sign-in to the message gateway: the bind, the account and its balance
// as lines for the result log, and the account rule (sending is open only
// to accounts billed with the phone bill).
class XroshotSession
{
public:
    struct SignIn
    {
        QStringList log; // the lines for the result log, in order
        bool bound = false; // the service took the sign-in: unbind() when done
        // The account rule; a failure's text is shown as information (none
        // when the sign-in was refused or the account could not be read).
        Status sending = Status::success();
    };

    XroshotSession(XroshotLibrary& library, QString domain);

    // A failure when the call itself failed; its text is also the log line.
    Result<SignIn> signIn(const QString& userId, const QString& password);
    void unbind();
    bool isBound() const { return m_bound; }

private:
    XroshotLibrary& m_library;
    QString m_domain;
    QString m_userId;
    QString m_password;
    bool m_bound = false;
};
