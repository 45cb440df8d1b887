/*
 * Turns a mailing list into recipient rows. Entries without a valid address are skipped.
 */
#include "EmailRecipients.h"

#include "common/EmailAddress.h"

QList<EmailRecipient> EmailRecipients::fromMailingList(const MailingList& list)
{
    QList<EmailRecipient> recipients;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const MailingEntry& entry = list.at(i);
        if (!IsValidEmail(entry.Email))
            continue;
        const QString name = entry.Name.trimmed();
        // number is the index plus one, counting skipped entries too. For example, if entry 1 is
        // invalid and entry 2 is valid, the row's number is 2.
        recipients.append({int(i + 1), name.isEmpty() ? QStringLiteral("없음") : name, entry.Email});
    }
    return recipients;
}
