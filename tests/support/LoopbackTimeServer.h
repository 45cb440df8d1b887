#pragma once

#include "app/SntpClient.h"
#include "common/Clock.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtEndian>

// One hour in milliseconds: how far the server's clock runs ahead.
inline constexpr qint64 loopbackServerAheadMs = 3600 * 1000;

enum class ServerReply
{
    Good,
    Silent,
    KissOfDeath, // stratum 0
    Unsynchronised, // leap indicator 3
    WrongOrigin,
    ClientMode,
    Short,
    FromOtherPort,
};

// A time server on the loopback address whose clock runs one hour ahead of
// Clock. It takes 10 ms from receiving to sending, and the way back and forth
// takes 30 ms more, which it makes Clock see.
class LoopbackTimeServer : public QObject
{
public:
    explicit LoopbackTimeServer(ServerReply reply)
        : m_reply(reply)
    {
        m_socket.bind(QHostAddress::LocalHost, 0);
        m_other.bind(QHostAddress::LocalHost, 0);
        connect(&m_socket, &QUdpSocket::readyRead, this, &LoopbackTimeServer::answer);
    }

    quint16 port() const { return m_socket.localPort(); }
    QByteArray lastRequest() const { return m_lastRequest; }

private:
    static void putTime(QByteArray& packet, int offset, qint64 ms)
    {
        qToBigEndian<quint64>(SntpClient::toNtpTimestamp(ms), packet.data() + offset);
    }

    void answer()
    {
        const QNetworkDatagram request = m_socket.receiveDatagram();
        m_lastRequest = request.data();
        if (m_reply == ServerReply::Silent)
            return;
        const qint64 sent = Clock::now().toMSecsSinceEpoch();
        QByteArray reply(48, '\0');
        reply[0] = char(m_reply == ServerReply::Unsynchronised ? 0xE4 : 0x24);
        if (m_reply == ServerReply::ClientMode)
            reply[0] = char(0x23);
        reply[1] = char(m_reply == ServerReply::KissOfDeath ? 0 : 2);
        const QByteArray origin
            = m_reply == ServerReply::WrongOrigin ? QByteArray(8, '\x01') : m_lastRequest.mid(40, 8);
        reply.replace(24, 8, origin);
        putTime(reply, 32, sent + loopbackServerAheadMs + 10);
        putTime(reply, 40, sent + loopbackServerAheadMs + 20);
        if (m_reply == ServerReply::Short)
            reply.truncate(40);
        Clock::setNowForTesting(Clock::now().addMSecs(40));
        QUdpSocket& from = m_reply == ServerReply::FromOtherPort ? m_other : m_socket;
        from.writeDatagram(reply, request.senderAddress(), request.senderPort());
    }

    ServerReply m_reply;
    QUdpSocket m_socket;
    QUdpSocket m_other;
    QByteArray m_lastRequest;
};
