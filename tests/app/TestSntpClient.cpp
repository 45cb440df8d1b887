#include "app/SntpClient.h"
#include "common/Clock.h"
#include "support/LoopbackTimeServer.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QUdpSocket>
#include <QtEndian>
#include <QtTest>

namespace {

const QDateTime requestTime(QDate(2026, 3, 14), QTime(9, 30, 0, 250), Qt::UTC);
constexpr qint64 hourMs = 3600 * 1000;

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
