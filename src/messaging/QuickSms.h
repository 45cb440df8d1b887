#pragma once

#include "SuremAccount.h"
#include "SuremLibrary.h"
#include "common/Result.h"

#include <QString>

// One text message to one customer, sent at once with the service's
// single-message call. Keeps the balance and the price of a message from
// the last balance query.
class QuickSms
{
public:
    struct Form
    {
        QString userId;
        QString senderName;
        QString from1, from2, from3;
        QString to1, to2, to3;
        QString recipientName;
        QString message;
    };
    // The field a refused form sends the user back to.
    enum class Field
    {
        None,
        Message,
        RecipientName,
        Recipient,
        UserId,
        SenderName,
        Sender
    };
    struct Outcome
    {
        bool sent = false;
        QString message; // shown in a box; empty for none
        Field field = Field::None;
        QString status; // for the status bar: "[name] 성공" / "[name] 실패"
    };

    QuickSms(const SuremLibrary& library, QString partnerCode, QString companyName);

    // The form's checks in order; the first that fails.
    static Outcome check(const Form& form);

    // The balance query: the balance and price are kept; else the code's message.
    Status queryBalance(const QString& userId) { return m_account.queryBalance(userId); }
    Outcome send(const Form& form);

    int balance() const { return m_account.balance(); }
    int price() const { return m_account.price(); }

private:
    const SuremLibrary& m_library;
    SuremAccount m_account;
    QString m_partnerCode;
    QString m_companyName;
};
