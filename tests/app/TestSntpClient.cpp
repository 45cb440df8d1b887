#include "app/SntpClient.h"
#include "common/Clock.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QUdpSocket>
#include <QtEndian>
#include <QtTest>

namespace {

const QDateTime requestTime(QDate(2026, 3, 14), QTime(9, 30, 0, 250), Qt::UTC);
constexpr qint64 hourMs = 3600 * 1000;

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
        putTime(reply, 32, sent + hourMs + 10);
        putTime(reply, 40, sent + hourMs + 20);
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

} // namespace

Q_DECLARE_METATYPE(ServerReply)

class TestSntpClient : public QObject
{
    Q_OBJECT

private slots:
    void init() { Clock::setNowForTesting(requestTime); }
    void cleanup() { Clock::setNowForTesting(std::nullopt); }

    void timestampsRoundTrip_data();
    void timestampsRoundTrip();
    void exchange_data();
    void exchange();
};

void TestSntpClient::timestampsRoundTrip_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<quint32>("ntpSeconds");

    QTest::newRow("unix epoch") << QDateTime::fromMSecsSinceEpoch(0, Qt::UTC) << 2208988800U;
    QTest::newRow("2026 with milliseconds") << requestTime << 3982469400U;
    QTest::newRow("last second of era 0")
        << QDateTime(QDate(2036, 2, 7), QTime(6, 28, 15, 999), Qt::UTC) << 4294967295U;
    QTest::newRow("first second of era 1") << QDateTime(QDate(2036, 2, 7), QTime(6, 28, 16), Qt::UTC) << 0U;
    QTest::newRow("2050") << QDateTime(QDate(2050, 1, 1), QTime(0, 0, 0, 1), Qt::UTC) << 438629504U;
}

void TestSntpClient::timestampsRoundTrip()
{
    QFETCH(QDateTime, moment);
    QFETCH(quint32, ntpSeconds);
    const quint64 stamp = SntpClient::toNtpTimestamp(moment.toMSecsSinceEpoch());
    QCOMPARE(quint32(stamp >> 32), ntpSeconds);
    QCOMPARE(SntpClient::fromNtpTimestamp(stamp), moment.toMSecsSinceEpoch());
}

void TestSntpClient::exchange_data()
{
    QTest::addColumn<ServerReply>("reply");
    QTest::addColumn<bool>("synchronised");

    QTest::newRow("answer") << ServerReply::Good << true;
    QTest::newRow("no answer") << ServerReply::Silent << false;
    QTest::newRow("kiss of death") << ServerReply::KissOfDeath << false;
    QTest::newRow("server not synchronised") << ServerReply::Unsynchronised << false;
    QTest::newRow("answer to another request") << ServerReply::WrongOrigin << false;
    QTest::newRow("not in server mode") << ServerReply::ClientMode << false;
    QTest::newRow("short packet") << ServerReply::Short << false;
    QTest::newRow("from another port") << ServerReply::FromOtherPort << false;
}

void TestSntpClient::exchange()
{
    QFETCH(ServerReply, reply);
    QFETCH(bool, synchronised);
    LoopbackTimeServer server(reply);
    SntpClient client;
    QSignalSpy finished(&client, &SntpClient::finished);
    client.start(QStringLiteral("127.0.0.1"), server.port());
    QVERIFY(client.isRunning());
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!client.isRunning());

    const QByteArray request = server.lastRequest();
    QCOMPARE(request.size(), 48);
    QCOMPARE(quint8(request.at(0)), quint8(0x23)); // version 4, client mode
    QCOMPARE(SntpClient::fromNtpTimestamp(qFromBigEndian<quint64>(request.constData() + 40)),
             requestTime.toMSecsSinceEpoch());

    QVERIFY(client.result().has_value());
    QCOMPARE(client.result()->ok(), synchronised);
    if (!synchronised)
        return;
    // Sent at t, the server stamps t+1h+10 ms and t+1h+20 ms, the answer
    // arrives at t+40 ms: a delay of 30 ms, the clock 1 h - 5 ms behind.
    QCOMPARE(client.result()->value().delayMs, 30);
    QCOMPARE(client.result()->value().offsetMs, hourMs - 5);
}

QTEST_GUILESS_MAIN(TestSntpClient)
#include "TestSntpClient.moc"
