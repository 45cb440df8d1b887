#pragma once

#include "SuremLibrary.h"
#include "common/Result.h"

#include <QString>

// A text-message service account: signing in, the balance and the price of
// one message as the service last reported them, and how many messages the
// balance pays for.
class SuremAccount
{
public:
    // What the service has on file for the sender.
    struct Sender
    {
        QString name;
        QString phone1, phone2, phone3;
    };

    SuremAccount(const SuremLibrary& library, QString partnerCode);

    // The balance query, then the sign-in, as the service wants them; the
    // failure's text is the service's code in words.
    Result<Sender> signIn(const QString& userId, const QString& password);
    Status queryBalance(const QString& userId);
    // The balance after a send, which the service reports with each message.
    void setBalance(int balance) { m_balance = balance; }

    int balance() const { return m_balance; }
    int price() const { return m_price; }
    int possibleCount() const;

private:
    const SuremLibrary& m_library;
    QString m_partnerCode;
    int m_balance = 0;
    int m_price = 0;
};
