#pragma once

#include "TempHome.h"

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// An SMTP server on 127.0.0.1 (Python's aiosmtpd) for the tests of the
// e-mail sender. It logs in one account with AUTH LOGIN or PLAIN, offers
// STARTTLS on a certificate made by openssl for this run when asked to, and
// reports every session it opens and closes and every message it accepts.
class SmtpTestServer
{
public:
    struct Options
    {
        QString user = QStringLiteral("salon");
        QString password = QStringLiteral("s3cret-Pw!");
        bool startTls = false;
        bool plainOnly = false; // offer AUTH PLAIN only
        QString refuse; // RCPT of an address containing this is answered 550
        double dataDelaySeconds = 0; // the server waits this long before it accepts a message
        bool parseMessages = true; // false: only the recipients of a message are reported (for timing)
    };

    explicit SmtpTestServer(Options options);
    SmtpTestServer();
    ~SmtpTestServer();

    // False (with a reason in error()) when the server cannot be started.
    bool start();
    QString error() const { return m_error; }
    int port() const { return m_port; }
    qint64 processId() const { return m_process.processId(); }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    // The certificate to trust (a PEM file) when STARTTLS is offered.
    QString certificateFile() const;

    // Reads what the server reported so far.
    void poll();
    // Waits until `count` messages arrived; false after `timeoutMs`.
    bool waitForMessages(int count, int timeoutMs = 20000);

    // Every accepted message: "to" (list), "from", "subject" (decoded),
    // "body" (the first text part, decoded), "attachments" (list of
    // {"name", "size", "sha256"}), "tls" and "auth" (the mechanism).
    const QList<QJsonObject>& messages() const { return m_messages; }
    QStringList recipients() const;
    int maxSessions() const { return m_maxSessions; }
    int sessionsOpened() const { return m_sessionsOpened; }
    int openSessions() const { return m_openSessions; }

private:
    Options m_options;
    TempHome m_folder;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
    QList<QJsonObject> m_messages;
    int m_maxSessions = 0;
    int m_sessionsOpened = 0;
    int m_openSessions = 0;
};
