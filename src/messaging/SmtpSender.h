#pragma once

#include "EmailMessage.h"
#include "SendTally.h"
#include "SmtpAccount.h"
#include "common/Result.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class BackgroundJob;
class SmtpRun;

// Sends one message to a list of addresses through an SMTP relay over up to
// 20 connections at once. Each connection takes the next address of the
// queue as soon as its message is done; a connection that failed to reach
// the relay tries its next address, then the same one again, before the
// address counts as failed. It logs in with AUTH LOGIN (PLAIN when the
// server offers only that) and switches to TLS when the server offers
// STARTTLS.
//
// The work runs on threads of its own; the events below arrive queued on
// the thread that owns the sender. `MaiLindex` is the connection's number
// (0 ... connections-1). Finished comes last, once per start.
class SmtpSender : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxConnections = 20;

    explicit SmtpSender(QObject* parent = nullptr);
    // Stops a run still going and waits for its threads.
    ~SmtpSender() override;

    // Starts sending `message` to every address of `recipients`, in order,
    // over at most `connections` connections. Fails (with nothing started)
    // while a run is going or when there is nobody to send to.
    Status start(const SmtpAccount& account, const EmailMessage& message, const QStringList& recipients,
                 int connections = maxConnections);
    // Gives up every connection at once; Finished(true) follows.
    void stopAll();
    bool isRunning() const { return m_running; }

    // How much of its current message connection `MaiLindex` has sent, in per cent.
    int progress(int MaiLindex) const;

    // What became of the addresses of the last run, complete once Finished came.
    SendTally tally() const;
    // The message that ends a run: the success text only when every address
    // was sent, else the counts; `stopReason` is what SendStopped gave.
    QString finishedMessage(bool stoppedByUser, const QString& stopReason) const;

    // A Korean text for an error code of EMailProcessed.
    static QString errorText(int Err);

signals:
    // Connection `MaiLindex` takes `Recipient` from the queue.
    void ConnectionStarted(int MaiLindex, const QString& Recipient);
    // The queue is empty: connection `MaiLindex` has nothing more to do.
    void ConnectionIdle(int MaiLindex);
    void EmailConnected(int MaiLindex);
    void EmailMailFrom(int MaiLindex);
    void EMailValid(int MaiLindex);
    void EmailSent(int MaiLindex, const QString& Recipient);
    // The connection is done with its address, sent or failed.
    void EmailQuit(int MaiLindex);
    // The outcome for one address: `Err` 0 when it was sent, else the
    // server's reply code (400 ... 599) or 10000 plus the transfer's error
    // code; `ErrText` says what went wrong. RCIndex is the address's place
    // among the connection's recipients (always 0), MXIndex -1 as no further
    // server address is left to try.
    void EMailProcessed(int MaiLindex, int RCIndex, int MXIndex, int Err, const QString& Recipient,
                        const QString& ErrText);
    // The connection tries its address again: `ReSendType` "MX" on the
    // relay's next address, "Normal" on the same one.
    void SendRetry(int MaiLindex, const QString& ReSendType);
    // One line of the protocol (the login's secrets shown as "***").
    void DisplayMsg(int MaiLindex, const QString& Msg);
    // The whole run was given up (the relay is not found, the login or its
    // certificate is refused); Finished(true) follows.
    void SendStopped(const QString& Reason);
    void Finished(bool Aborted);

private:
    std::unique_ptr<SmtpRun> m_run;
    QPointer<BackgroundJob> m_job;
    bool m_running = false;
    int m_addresses = 0;
    int m_sent = 0;
    int m_failed = 0;
};
