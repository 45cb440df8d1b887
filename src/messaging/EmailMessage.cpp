/*
 * Builds a MIME message once and stamps it per recipient. compose() encodes the subject, the body
 * and each attachment in base64 into one shared block. forRecipient() puts From, To, Date and a
 * new Message-ID in front of that block. Header texts pass through oneLine, and non-ASCII ones
 * become RFC 2047 words.
 */
#include "EmailMessage.h"

#include "common/Clock.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

namespace {

const QByteArray crlf = "\r\n";

// Replaces CR and LF with spaces and then trims the ends. For example, "a\r\nb" becomes "a  b", so
// a header text can never start a new header line.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.trimmed();
}

// Only printable ASCII from 0x20 to 0x7e counts. A tab fails the test, and an empty string passes.
bool isPlainAscii(const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7e)
            return false;
    }
    return true;
}

// Base64 in lines of 76 characters.
QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray lines;
    // Each 76-character line adds 2 bytes of CRLF. For example, 100 encoded bytes become lines of
    // 76 and 24, 104 bytes in all.
    lines.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype at = 0; at < encoded.size(); at += 76)
        lines += encoded.mid(at, 76) + crlf;
    return lines;
}

// A file name parameter: plain when it is a safe ASCII token, else RFC 2231.
QByteArray fileNameParameter(const QString& fileName)
{
    const QString name = oneLine(fileName);
    // A quote or backslash would break the quoted string, so such names take the RFC 2231 form
    // instead.
    if (isPlainAscii(name) && !name.contains(QLatin1Char('"')) && !name.contains(QLatin1Char('\\')))
        return "filename=\"" + name.toLatin1() + '"';
    return "filename*=UTF-8''" + name.toUtf8().toPercentEncoding();
}

QByteArray dateHeader()
{
    const QDateTime now = Clock::now();
    // The offset is in minutes. For example, +32400 seconds gives 540, which is written as
    // "+0900".
    const int offset = now.offsetFromUtc() / 60;
    const QByteArray zone = QByteArray(offset < 0 ? "-" : "+")
        + QByteArray::number(qAbs(offset) / 60).rightJustified(2, '0')
        + QByteArray::number(qAbs(offset) % 60).rightJustified(2, '0');
    // The C locale keeps the day and month names in English, as the Date header requires.
    return QLocale::c().toString(now, QStringLiteral("ddd, d MMM yyyy hh:mm:ss ")).toLatin1() + zone;
}

} // namespace

QByteArray EmailMessage::encodedWord(const QString& text)
{
    const QString line = oneLine(text);
    // Plain ASCII goes out as it is, with no encoded word.
    if (isPlainAscii(line))
        return line.toLatin1();
    // Words of at most 45 bytes of UTF-8 (60 encoded), never splitting a character.
    QByteArray words;
    QByteArray chunk;
    const auto addWord = [&words, &chunk] {
        // Encoded words after the first are folded onto continuation lines of CRLF and a space.
        if (!words.isEmpty())
            words += "\r\n ";
        words += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        // A surrogate pair is kept together. A lone high surrogate at the very end is taken as a
        // single unit.
        const bool pair = line.at(i).isHighSurrogate() && i + 1 < line.size();
        const QByteArray bytes = line.mid(i, pair ? 2 : 1).toUtf8();
        if (pair)
            ++i;
        // 45 bytes encode to 60 base64 characters. At 3 UTF-8 bytes per Hangul syllable, that is
        // 15 syllables per word.
        if (chunk.size() + bytes.size() > 45)
            addWord();
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        addWord();
    return words;
}

Result<EmailMessage> EmailMessage::compose(const EmailContent& content)
{
    EmailMessage message;
    message.m_senderAddress = content.senderAddress.trimmed();
    message.m_from
        = "From: " + encodedWord(content.senderName) + " <" + message.m_senderAddress.toLatin1() + ">";

    const QByteArray textType = content.html ? "text/html" : "text/plain";
    QString body = content.body;
    // CRLF in the body is reduced to LF before the base64 encoding.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QByteArray textPart = "Content-Type: " + textType + "; charset=UTF-8" + crlf
        + "Content-Transfer-Encoding: base64" + crlf + crlf + base64Lines(body.toUtf8());

    QByteArray shared = "Subject: " + encodedWord(content.subject) + crlf + "MIME-Version: 1.0" + crlf;
    if (content.attachmentPaths.isEmpty()) {
        shared += textPart;
    } else {
        // A fresh UUID in each boundary keeps it from matching text in the parts.
        const QByteArray boundary = "=_hanvara_" + QUuid::createUuid().toByteArray(QUuid::Id128);
        shared += "Content-Type: multipart/mixed; boundary=\"" + boundary + '"' + crlf + crlf;
        shared += "--" + boundary + crlf + textPart;
        for (const QString& path : content.attachmentPaths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return Result<EmailMessage>::failure(QStringLiteral("첨부 파일을 읽을 수 없습니다.\r\n")
                                                     + path);
            const QByteArray data = file.readAll();
            // An attachment that opens but fails while being read is refused with the same message
            // as one that cannot be opened.
            if (file.error() != QFileDevice::NoError)
                return Result<EmailMessage>::failure(QStringLiteral("첨부 파일을 읽을 수 없습니다.\r\n")
                                                     + path);
            const QByteArray name = fileNameParameter(QFileInfo(path).fileName());
            shared += "--" + boundary + crlf + "Content-Type: application/octet-stream" + crlf
                + "Content-Transfer-Encoding: base64" + crlf + "Content-Disposition: attachment; " + name
                + crlf + crlf + base64Lines(data);
        }
        // The closing boundary ends the multipart block after the last attachment.
        shared += "--" + boundary + "--" + crlf;
    }
    message.m_shared = shared;
    return message;
}

QByteArray EmailMessage::forRecipient(const QString& recipient) const
{
    // Each recipient's copy gets its own Message-ID. The domain is taken from after the sender's
    // "@", or is "localhost" when there is no "@".
    const QByteArray id = QUuid::createUuid().toByteArray(QUuid::Id128);
    const qsizetype at = m_senderAddress.indexOf(QLatin1Char('@'));
    const QByteArray domain = at < 0 ? QByteArray("localhost") : m_senderAddress.mid(at + 1).toLatin1();
    QByteArray message;
    message.reserve(m_shared.size() + 300);
    message += m_from + crlf;
    message += "To: <" + oneLine(recipient).toLatin1() + ">" + crlf;
    message += "Date: " + dateHeader() + crlf;
    message += "Message-ID: <" + id + "@" + domain + ">" + crlf;
    message += m_shared;
    return message;
}
