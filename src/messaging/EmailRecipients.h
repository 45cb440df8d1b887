#pragma once

#include "common/MailingList.h"

#include <QList>
#include <QString>

// One row of the e-mail screen's recipient list.
struct EmailRecipient
{
    int number = 0; // the customer's place in the mailing list, from 1
    QString name; // "없음" when the customer has none
    QString address;
};

// The customers of a mailing list that have a valid e-mail address.
class EmailRecipients
{
public:
    static QList<EmailRecipient> fromMailingList(const MailingList& list);
};
