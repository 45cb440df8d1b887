#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What one mailing sends to every recipient.
struct EmailContent
{
    QString senderName; // shown as the sender in the header
    QString senderAddress; // the envelope sender and the header's address
    QString subject;
    bool html = true; // the body is HTML, else plain text
    QString body;
    QStringList attachmentPaths;
};

// The MIME form of a mailing, built once: the body and the attachments are
// encoded when the message is composed, and each recipient only gets its own
// "To", "Date" and "Message-ID" lines in front of them. Texts go out as UTF-8
// (headers as RFC 2047 words, file names as RFC 2231 parameters); line breaks
// in header texts are dropped.
class EmailMessage
{
public:
    // Fails with a Korean text when an attachment cannot be read.
    static Result<EmailMessage> compose(const EmailContent& content);

    const QString& senderAddress() const { return m_senderAddress; }
    // The whole message for `recipient`, CRLF line ends.
    QByteArray forRecipient(const QString& recipient) const;
    // The size of the shared part.
    qsizetype size() const { return m_shared.size(); }

    // A header text in RFC 2047 form when it is not plain ASCII.
    static QByteArray encodedWord(const QString& text);

private:
    EmailMessage() = default;

    QString m_senderAddress;
    QByteArray m_from;
    QByteArray m_shared; // Subject, MIME-Version, the content headers and the body
};
