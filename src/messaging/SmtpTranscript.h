#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The protocol log of one connection: the commands it sends and the replies
// it gets, one line each, without the secrets of the login. From "AUTH" until
// the server's final reply to it, what the client sends shows as "***"
// (after the mechanism's name on the AUTH line itself).
//
// It also tells which step a final reply (a "250 ..." line, not a "250-...")
// answers, which the sender turns into its events.
class SmtpTranscript
{
public:
    enum class Step
    {
        None,
        Greeting,
        Hello,
        StartTls,
        Auth,
        MailFrom,
        Recipient,
        Data,
        Message, // the reply after the message's end
        Quit
    };

    struct Reply
    {
        Step step = Step::None;
        int code = 0;
        QString text; // the reply line after its code
    };

    // A fresh connection: its first reply is the greeting.
    void reset();

    // A line the client sent; returns it as the log shows it.
    QString sent(const QByteArray& line);
    // A line the server sent; `reply` gets the step when it is a final reply.
    QString received(const QByteArray& line, Reply* reply);
    // The connection's last final reply; the first refusal (4xx, 5xx) of a
    // message stays, and the reply to QUIT never counts.
    const Reply& lastReply() const { return m_last; }
    // The login mechanisms the server offered in its reply to EHLO.
    const QStringList& offeredLogins() const { return m_offeredLogins; }

private:
    Step m_awaiting = Step::Greeting;
    bool m_inAuth = false;
    Reply m_last;
    QStringList m_offeredLogins;
};
