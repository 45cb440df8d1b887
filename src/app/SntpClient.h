#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <optional>

class QUdpSocket;
class QHostInfo;

// What one exchange with a time server measured, in milliseconds: how far the
// local clock is behind the server (negative when ahead), and the round-trip
// delay of the network without the server's own processing time.
struct SntpSample
{
    qint64 offsetMs = 0;
    qint64 delayMs = 0;
};

// A small SNTP client (NTP version 4, client mode) over UDP. start() returns
// at once; finished() follows when the server answered, when nothing came
// within the receive timeout, or when the name could not be resolved. Only
// an answer from the asked address and port that echoes our request's
// transmit time is taken. The local times come from Clock.
class SntpClient : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 defaultPort = 123;
    static constexpr int defaultTimeoutMs = 500;

    explicit SntpClient(QObject* parent = nullptr);
    ~SntpClient() override;

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    void start(const QString& server, quint16 port = defaultPort);

    bool isRunning() const { return m_running; }
    // Set once finished() was emitted.
    const std::optional<Result<SntpSample>>& result() const { return m_result; }

    // The 48-byte client request carrying the given transmit time.
    static QByteArray request(const QDateTime& transmitTime);
    // The sample of a server's reply to `sentRequest`, received at `arrival`.
    static Result<SntpSample> evaluate(const QByteArray& reply, const QByteArray& sentRequest,
                                       const QDateTime& arrival);

    // NTP time stamps (seconds since 1900 in the upper 32 bits, the fraction
    // in the lower 32) to and from milliseconds since 1970.
    static quint64 toNtpTimestamp(qint64 msSinceEpoch);
    static qint64 fromNtpTimestamp(quint64 timestamp);

signals:
    void finished();

private:
    void hostFound(const QHostInfo& info);
    void send(const QHostAddress& address);
    void readReplies();
    void finish(Result<SntpSample> result);

    QUdpSocket* m_socket = nullptr;
    QTimer m_timeout;
    int m_timeoutMs = defaultTimeoutMs;
    int m_lookupId = -1;
    quint16 m_port = defaultPort;
    QHostAddress m_address;
    QByteArray m_request;
    bool m_running = false;
    std::optional<Result<SntpSample>> m_result;
};
