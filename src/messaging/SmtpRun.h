#pragma once

#include "EmailMessage.h"
#include "SmtpAccount.h"
#include "SmtpTranscript.h"

#include <QByteArray>
#include <QStringList>
#include <array>
#include <atomic>
#include <curl/curl.h>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

class SmtpSender;

// One run of SmtpSender, on the thread that calls run(): a thread per
// connection, each sending with its own libcurl handle (which keeps its connection open from one message to
// the next). libcurl's multi interface would serve all connections from one thread, but its SMTP code (7.88)
// blocks the whole multi handle while it waits for the reply to a message's end, so one slow reply would hold
// up every connection. Events are emitted as the sender's signals from these threads (so they arrive queued).
class SmtpRun
{
public:
    SmtpRun(SmtpSender* events, SmtpAccount account, EmailMessage message, const QStringList& recipients,
            int connections);
    // Sends to every address; returns once every transfer has ended, true
    // when the run was stopped or given up.
    bool run();
    // From any thread: gives up every connection at once.
    void stop();
    int progress(int index) const;

private:
    struct Connection
    {
        int index = 0;
        CURL* easy = nullptr;
        QString recipient;
        QByteArray payload;
        qsizetype sent = 0;
        int address = 0; // which address of the relay it uses
        int addressesTried = 0;
        int resends = 0;
        bool plainLogin = false; // the login mechanism of this attempt
        SmtpTranscript transcript;
        curl_slist* connectTo = nullptr;
        curl_slist* recipients = nullptr;
        char errorBuffer[CURL_ERROR_SIZE] = {};
        SmtpRun* run = nullptr;

        void freeLists()
        {
            curl_slist_free_all(connectTo);
            curl_slist_free_all(recipients);
            connectTo = recipients = nullptr;
        }
    };

    void runConnection(Connection& connection);
    bool resolve();
    bool takeNext(Connection& connection);
    void prepare(Connection& connection);
    // Reports the attempt's outcome; true when the connection has an address
    // to send to (the same one again or the next).
    bool finish(Connection& connection, int code);
    // Whether this failure ends the whole run (every address would fail the same way).
    bool endsTheRun(int code, QString* reason) const;
    void shutDownSockets();

    static size_t readPayload(char* buffer, size_t size, size_t count, void* user);
    static int trace(CURL*, curl_infotype type, char* data, size_t size, void* user);
    static int transferProgress(void* user, curl_off_t, curl_off_t, curl_off_t upTotal, curl_off_t upNow);
    static curl_socket_t openSocket(void* user, curlsocktype purpose, curl_sockaddr* address);
    static int closeSocket(void* user, curl_socket_t socket);
    void traceLine(Connection& connection, bool fromClient, const QByteArray& line);

    SmtpSender* m_events;
    SmtpAccount m_account;
    EmailMessage m_message;
    std::deque<QString> m_queue;
    std::vector<Connection> m_connections;
    std::vector<QByteArray> m_addresses; // the relay's addresses, as libcurl's CONNECT_TO wants them
    std::array<std::atomic<int>, 20> m_progress{}; // SmtpSender::maxConnections
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_plainLogin{false};
    std::mutex m_queueLock;
    std::mutex m_socketsLock;
    std::set<curl_socket_t> m_sockets;
};
