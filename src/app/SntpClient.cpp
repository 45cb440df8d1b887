/*
 * Measures the local clock's offset from a time server in one SNTP exchange. start takes a literal
 * address or looks the name up, send writes a request stamped with Clock::now and arms the
 * single-shot timeout, and readReplies passes datagrams from that address and port to evaluate.
 * finish stops the timer, drops the socket, stores the result and emits finished. The static
 * request, evaluate and time stamp conversions hold the packet logic and need no socket, and
 * m_running turns away a second start while one is under way.
 */
#include "SntpClient.h"

#include "common/Clock.h"

#include <QHostInfo>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtEndian>

namespace {

// Offsets in the 48-byte header of the origin, receive and transmit time stamps, each 8 bytes
// big-endian.
constexpr int packetSize = 48;
constexpr int originOffset = 24;
constexpr int receiveOffset = 32;
constexpr int transmitOffset = 40;
// Seconds from 1900-01-01 (the NTP epoch) to 1970-01-01.
constexpr qint64 ntpToUnixSeconds = 2208988800LL;
// One NTP era: the 32-bit seconds field wraps after 2^32 seconds.
constexpr qint64 eraSeconds = 1LL << 32;

quint64 timestampAt(const QByteArray& packet, int offset)
{
    // Reads 8 bytes from the offset; evaluate checks both packets are at least 48 bytes before any
    // read.
    return qFromBigEndian<quint64>(packet.constData() + offset);
}

} // namespace

SntpClient::SntpClient(QObject* parent)
    : QObject(parent)
{
    m_timeout.setSingleShot(true);
    // The timeout ends the exchange with a failure when no fitting answer came; it is started only
    // after a successful send.
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        finish(Result<SntpSample>::failure(QStringLiteral("시간 서버가 응답하지 않습니다.")));
    });
}

SntpClient::~SntpClient()
{
    // A lookup still pending at destruction is aborted so that hostFound is not called for it.
    if (m_lookupId != -1)
        QHostInfo::abortHostLookup(m_lookupId);
}

quint64 SntpClient::toNtpTimestamp(qint64 msSinceEpoch)
{
    // Worked: 1500 ms gives 1 + 2208988800 seconds and 500 ms, whose fraction is (500<<32)/1000 =
    // 2147483648, half a second; the seconds are taken modulo the era so moments after the 2036
    // wrap fit the 32-bit field.
    const qint64 seconds = msSinceEpoch / 1000 + ntpToUnixSeconds;
    const quint64 ms = static_cast<quint64>(msSinceEpoch % 1000);
    const quint64 fraction = (ms << 32) / 1000;
    return (static_cast<quint64>(seconds % eraSeconds) << 32) | fraction;
}

qint64 SntpClient::fromNtpTimestamp(quint64 timestamp)
{
    qint64 seconds = static_cast<qint64>(timestamp >> 32);
    // Seconds with the top bit clear belong to the era that starts in 2036.
    if (seconds < (1LL << 31))
        seconds += eraSeconds;
    // Worked: fraction 2147483648 gives (2147483648*1000 + 2^31)>>32 = 500; 1 ms stored as
    // fraction 4294967 comes back as 1, not 0.
    const quint64 fraction = timestamp & 0xFFFFFFFFULL;
    // Rounded to the nearest millisecond, so that whole milliseconds survive the way there and back.
    return (seconds - ntpToUnixSeconds) * 1000 + static_cast<qint64>((fraction * 1000 + (1ULL << 31)) >> 32);
}

QByteArray SntpClient::request(const QDateTime& transmitTime)
{
    QByteArray packet(packetSize, '\0');
    packet[0] = char(0x23); // no leap warning, version 4, client mode
    // Only the transmit field is filled; the server echoes it as the origin time stamp, which
    // evaluate matches.
    qToBigEndian<quint64>(toNtpTimestamp(transmitTime.toMSecsSinceEpoch()), packet.data() + transmitOffset);
    return packet;
}

Result<SntpSample> SntpClient::evaluate(const QByteArray& reply, const QByteArray& sentRequest,
                                        const QDateTime& arrival)
{
    using R = Result<SntpSample>;
    if (reply.size() < packetSize || sentRequest.size() < packetSize)
        return R::failure(QStringLiteral("시간 서버의 응답이 짧습니다."));
    const auto first = static_cast<quint8>(reply.at(0));
    // Per the NTP standard: mode 4 is a server reply, leap 3 means an unsynchronised server clock,
    // stratum 0 carries no time and strata above 15 are invalid.
    const int leap = first >> 6;
    const int mode = first & 0x07;
    const auto stratum = static_cast<quint8>(reply.at(1));
    if (mode != 4 || leap == 3 || stratum == 0 || stratum > 15)
        return R::failure(QStringLiteral("시간 서버가 시각을 알려주지 않았습니다."));
    const quint64 sent = timestampAt(sentRequest, transmitOffset);
    // The echoed origin must equal the transmit time of the request kept in m_request, which ties
    // the reply to this request.
    if (timestampAt(reply, originOffset) != sent)
        return R::failure(QStringLiteral("보낸 요청에 대한 응답이 아닙니다."));
    const quint64 serverTransmit = timestampAt(reply, transmitOffset);
    if (serverTransmit == 0)
        return R::failure(QStringLiteral("시간 서버가 시각을 알려주지 않았습니다."));

    const qint64 t1 = fromNtpTimestamp(sent);
    const qint64 t2 = fromNtpTimestamp(timestampAt(reply, receiveOffset));
    const qint64 t3 = fromNtpTimestamp(serverTransmit);
    const qint64 t4 = arrival.toMSecsSinceEpoch();
    SntpSample sample;
    // Worked: t1=1000, t2=1600, t3=1610, t4=1030 give offset (600 + 580)/2 = 590 and delay 30 - 10
    // = 20.
    sample.offsetMs = ((t2 - t1) + (t3 - t4)) / 2;
    sample.delayMs = (t4 - t1) - (t3 - t2);
    return sample;
}

void SntpClient::start(const QString& server, quint16 port)
{
    if (m_running)
        return;
    m_running = true;
    m_result.reset();
    m_port = port;
    // A numeric address skips the lookup; otherwise hostFound continues once the lookup ends.
    QHostAddress literal;
    if (literal.setAddress(server)) {
        send(literal);
        return;
    }
    m_lookupId = QHostInfo::lookupHost(server, this, &SntpClient::hostFound);
}

void SntpClient::hostFound(const QHostInfo& info)
{
    m_lookupId = -1;
    const QList<QHostAddress> addresses = info.addresses();
    if (info.error() != QHostInfo::NoError || addresses.isEmpty()) {
        finish(Result<SntpSample>::failure(QStringLiteral("시간 서버를 찾을 수 없습니다.")));
        return;
    }
    // The first IPv4 address is preferred when the name has several; otherwise the first address
    // is used.
    QHostAddress chosen = addresses.first();
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            chosen = address;
            break;
        }
    }
    send(chosen);
}

void SntpClient::send(const QHostAddress& address)
{
    m_address = address;
    delete m_socket;
    m_socket = new QUdpSocket(this);
    connect(m_socket, &QUdpSocket::readyRead, this, &SntpClient::readReplies);
    // The request bytes are kept so that readReplies can check each reply against exactly what was
    // sent.
    m_request = request(Clock::now());
    if (m_socket->writeDatagram(m_request, m_address, m_port) != m_request.size()) {
        finish(Result<SntpSample>::failure(m_socket->errorString()));
        return;
    }
    m_timeout.start(m_timeoutMs);
}

void SntpClient::readReplies()
{
    // The m_running test comes first because finish clears it and sets m_socket to null, which
    // ends the loop before the socket is touched again.
    while (m_running && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        const QDateTime arrival = Clock::now();
        // Anything but a fitting answer from the asked server is dropped; the
        // timeout ends the wait when no such answer comes.
        if (!datagram.senderAddress().isEqual(m_address, QHostAddress::ConvertV4MappedToIPv4)
            || datagram.senderPort() != m_port)
            continue;
        Result<SntpSample> sample = evaluate(datagram.data(), m_request, arrival);
        // A reply that fails evaluation is dropped as well, so its reason is never reported; the
        // timeout ends the wait.
        if (sample)
            finish(std::move(sample));
    }
}

void SntpClient::finish(Result<SntpSample> result)
{
    // The timer stops first so that a late timeout cannot finish a second time; deleteLater is
    // used because finish can run inside the socket's own readyRead handling.
    m_timeout.stop();
    if (m_socket) {
        m_socket->close();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_running = false;
    m_result = std::move(result);
    emit finished();
}
