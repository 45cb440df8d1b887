/*
 * Turns each raw protocol line into its log text and tracks which command the next final reply
 * answers. sent records each command's step and masks the login, while received matches final
 * replies to that step, keeps the last reply and collects the login mechanisms from the EHLO
 * reply. reset must come before a new connection's greeting.
 */
#include "SmtpTranscript.h"

#include <QRegularExpression>

namespace {

QString lineText(const QByteArray& line)
{
    QByteArray text = line;
    // Strips any run of trailing CR and LF, so "250 OK\r\n" logs as "250 OK".
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    return QString::fromUtf8(text);
}

SmtpTranscript::Step stepOf(const QByteArray& command)
{
    const QByteArray verb = command.left(command.indexOf(' ')).trimmed().toUpper();
    if (verb == "EHLO" || verb == "HELO")
        return SmtpTranscript::Step::Hello;
    if (verb == "STARTTLS")
        return SmtpTranscript::Step::StartTls;
    if (verb == "MAIL")
        return SmtpTranscript::Step::MailFrom;
    if (verb == "RCPT")
        return SmtpTranscript::Step::Recipient;
    if (verb == "DATA")
        return SmtpTranscript::Step::Data;
    if (verb == "QUIT")
        return SmtpTranscript::Step::Quit;
    return SmtpTranscript::Step::None;
}

} // namespace

void SmtpTranscript::reset()
{
    m_awaiting = Step::Greeting;
    m_inAuth = false;
    m_last = Reply();
    m_offeredLogins.clear();
}

QString SmtpTranscript::sent(const QByteArray& line)
{
    // From AUTH until its final reply, every client line, such as the answers to the server's
    // challenges, shows only as ***.
    if (m_inAuth)
        return QStringLiteral("***");
    const QString text = lineText(line);
    if (text.startsWith(QLatin1String("AUTH"), Qt::CaseInsensitive)) {
        m_inAuth = true;
        m_awaiting = Step::Auth;
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The AUTH line keeps its first two words, so "AUTH PLAIN secret" logs as "AUTH PLAIN
        // ***", while a bare "AUTH LOGIN" shows whole.
        return words.size() > 2 ? words.at(0) + QLatin1Char(' ') + words.at(1) + QStringLiteral(" ***")
                                : text;
    }
    const Step step = stepOf(line);
    if (step != Step::None)
        m_awaiting = step;
    return text;
}

QString SmtpTranscript::received(const QByteArray& line, Reply* reply)
{
    const QString text = lineText(line);
    bool isCode = false;
    const int code = text.left(3).toInt(&isCode);
    // A reply is final when its three digits end the line or are followed by a space: "250 OK" is,
    // "250-SIZE" is not.
    const bool final = isCode && text.size() >= 3 && (text.size() == 3 || text.at(3) == QLatin1Char(' '));
    // Every 250 line answering EHLO is checked for AUTH, continuation lines included; splitting on
    // space or '=' reads both "AUTH LOGIN PLAIN" and "AUTH=LOGIN".
    if (isCode && m_awaiting == Step::Hello && code == 250) {
        const QStringList words
            = text.mid(4).toUpper().split(QRegularExpression(QStringLiteral("[ =]")), Qt::SkipEmptyParts);
        if (words.value(0) == QLatin1String("AUTH"))
            m_offeredLogins = words.mid(1);
    }
    // A 334 during login is a challenge, so the step stays Auth.
    if (final && !(m_inAuth && code == 334)) {
        const Reply current{m_awaiting, code, text.mid(4).trimmed()};
        if (reply)
            *reply = current;
        // m_last is replaced only while it holds no refusal, so a 550 survives later 250s, and
        // QUIT's reply never replaces it.
        if (current.step != Step::Quit && m_last.code < 400)
            m_last = current;
        if (m_awaiting == Step::Auth)
            m_inAuth = false;
        // After "354" the body goes out; the next reply is the message's.
        m_awaiting = m_awaiting == Step::Data && code == 354 ? Step::Message : Step::None;
    }
    return text;
}
