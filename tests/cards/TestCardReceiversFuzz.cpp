#include "cards/CardTerminalHost.h"
#include "cards/Kb101sProtocol.h"
#include "cards/Qv7300Protocol.h"
#include "cards/Tp3700Protocol.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// A host that answers every lookup at random and remembers only sizes.
class RandomHost : public CardTerminalHost
{
public:
    explicit RandomHost(QRandomGenerator& random)
        : m_random(random)
    {
    }
    void send(const QByteArray& bytes) override { sentBytes += bytes.size(); }
    void trace(const QString&) override { ++traces; }
    void showMessage(const QString&) override { ++messages; }
    std::optional<int> customerRead(const QString&) override
    {
        if (m_random.bounded(4) == 0)
            return std::nullopt;
        return m_random.bounded(5);
    }
    Result<int> raiseIssueCount(qint64) override
    {
        if (m_random.bounded(8) == 0)
            return Result<int>::failure(QStringLiteral("x"));
        return m_random.bounded(100);
    }
    void startPause(int) override { ++pauses; }
    void clearPosted() override { }
    void queue(std::function<void()> work) override { work(); }
    void raiseWindow() override { }

    qint64 sentBytes = 0;
    qint64 traces = 0;
    qint64 messages = 0;
    qint64 pauses = 0;

private:
    QRandomGenerator& m_random;
};

// Random bytes, weighted towards the protocol's own control bytes and reply
// letters, now and then a well-formed reply, so that the deeper states are
// reached.
QByteArray randomChunk(QRandomGenerator& random)
{
    static const char interesting[] = {0x02, 0x03, 0x05, 0x06, 'P', 'N', '1', '0'};
    switch (random.bounded(12)) {
    case 0:
        return QByteArray(1, Qv7300Protocol::ACK);
    case 1:
        return Qv7300Protocol::frame("P");
    case 2: {
        QByteArray digits(5, '0');
        for (char& d : digits)
            d = char('0' + random.bounded(10));
        return Qv7300Protocol::frame("P0000",
                                     "1001"
                                     "0000"
                                         + digits + "ABCDEF");
    }
    default:
        break;
    }
    QByteArray chunk(int(random.bounded(1, 40)), '\0');
    for (char& byte : chunk)
        byte = random.bounded(3) == 0 ? interesting[random.bounded(int(sizeof interesting))]
                                      : char(random.bounded(256));
    return chunk;
}

CardWrite randomWrite(QRandomGenerator& random, const CardContext& context)
{
    CardWrite write;
    write.posted = random.bounded(4) != 0;
    write.customer.Gono = random.bounded(2) ? QStringLiteral("00001") : context.CardNumber;
    write.customer.Name = QStringLiteral("윤아름");
    write.history.label = QStringLiteral("  컷 트");
    write.history.amount = random.bounded(100000);
    return write;
}

// What is wrong with the context after a step; empty when nothing is.
QString outOfBounds(const CardContext& c, const QSet<int>& states, int maxFrame, int maxBuffer, int maxStep)
{
    if (!states.contains(c.CardState))
        return QStringLiteral("state %1").arg(c.CardState);
    if (c.ExchangePhase != 1 && c.ExchangePhase != 2)
        return QStringLiteral("phase %1").arg(c.ExchangePhase);
    if (c.RxFrame.size() > maxFrame + 1)
        return QStringLiteral("frame of %1 bytes").arg(c.RxFrame.size());
    if (c.ReadBuffer.size() > maxBuffer)
        return QStringLiteral("read buffer of %1 bytes").arg(c.ReadBuffer.size());
    if (c.PrintStep < 0 || c.PrintStep > maxStep)
        return QStringLiteral("print step %1").arg(c.PrintStep);
    return {};
}

} // namespace

class TestCardReceiversFuzz : public QObject
{
    Q_OBJECT

private slots:
    void qv7300SurvivesRandomBytes();
    void kb101sSurvivesRandomBytes();
    void tp3700SurvivesRandomBytes();
};

void TestCardReceiversFuzz::qv7300SurvivesRandomBytes()
{
    QRandomGenerator random(19);
    RandomHost host(random);
    CardContext context;
    Qv7300Protocol protocol(context, host);
    protocol.start();
    const QSet<int> states{0, 2, 4, 5};
    QSet<int> seen;
    qint64 fed = 0;
    while (fed < 1'200'000) {
        const QByteArray chunk = randomChunk(random);
        protocol.receive(chunk);
        fed += chunk.size();
        switch (random.bounded(40)) {
        case 0:
            protocol.tick(random.bounded(2) == 0);
            break;
        case 1:
            protocol.writeAfterOperation(randomWrite(random, context));
            break;
        case 2:
            protocol.eject();
            break;
        case 3:
            protocol.start();
            break;
        default:
            break;
        }
        seen << context.CardState;
        const QString problem = outOfBounds(context, states, Qv7300Protocol::maxFrameBytes,
                                            Qv7300Protocol::maxFrameBytes + 1, 6);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    // The random stream reached every part of the exchange.
    QCOMPARE(seen, states);
    QVERIFY(host.messages > 100);
    QVERIFY(host.sentBytes > 10000);
}

void TestCardReceiversFuzz::kb101sSurvivesRandomBytes()
{
    QRandomGenerator random(20);
    RandomHost host(random);
    CardContext context;
    Kb101sProtocol protocol(context, host);
    protocol.start();
    const QList<QByteArray> replies{"P6100", "P6002", "P1402", "P0000", "N0020"};
    const QSet<int> states{0, 1, 2, 3, 4};
    QSet<int> seen;
    qint64 fed = 0;
    while (fed < 1'200'000) {
        QByteArray chunk = randomChunk(random);
        if (random.bounded(6) == 0) {
            QByteArray digits(4, '0');
            for (char& d : digits)
                d = char('0' + random.bounded(10));
            chunk = random.bounded(2)
                ? Kb101sProtocol::frame(replies.at(random.bounded(replies.size())))
                : Kb101sProtocol::frame("P30001000" + digits.left(2) + "0" + digits + "X");
        }
        protocol.receive(chunk);
        fed += chunk.size();
        switch (random.bounded(40)) {
        case 0:
            protocol.tick();
            break;
        case 1:
            protocol.writeAfterOperation(randomWrite(random, context));
            break;
        case 2:
            protocol.eject();
            break;
        case 3:
            protocol.resume();
            break;
        case 4:
            protocol.pauseElapsed();
            break;
        default:
            break;
        }
        seen << context.CardState;
        const QString problem = outOfBounds(context, states, Kb101sProtocol::maxFrameBytes, 10, 8);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    QCOMPARE(seen, states);
    QVERIFY(host.messages > 100);
    QVERIFY(host.pauses > 100);
}

void TestCardReceiversFuzz::tp3700SurvivesRandomBytes()
{
    QRandomGenerator random(21);
    RandomHost host(random);
    CardContext context;
    Tp3700Protocol protocol(context, host, QStringLiteral("02-000-0000"), "50726194");
    protocol.start();
    const QList<QByteArray> replies{"e",
                                    "ea",
                                    "ez",
                                    "g1",
                                    "i01001",
                                    "j",
                                    "oW",
                                    "oX",
                                    "oC",
                                    "q 1 2",
                                    "s",
                                    "r12ZZZZZ0000001"
                                    "09"
                                    "00000000",
                                    "g52ZZZZZ0000001"
                                    "09"
                                    "00000000"};
    qint64 fed = 0;
    while (fed < 1'200'000) {
        QByteArray chunk = randomChunk(random);
        if (random.bounded(4) == 0)
            chunk = Tp3700Driver::frame(replies.at(random.bounded(replies.size())));
        protocol.receive(chunk);
        fed += chunk.size();
        switch (random.bounded(30)) {
        case 0:
            protocol.tick();
            break;
        case 1:
            protocol.writeAfterOperation(randomWrite(random, context));
            break;
        case 2:
            protocol.eject();
            break;
        case 3:
            protocol.checkTerminal();
            break;
        case 4:
            protocol.pauseElapsed();
            break;
        case 5:
            context.IssueOnly = true;
            break;
        default:
            break;
        }
    }
    QVERIFY(host.messages > 100);
    QVERIFY(host.sentBytes > 10000);
}

QTEST_GUILESS_MAIN(TestCardReceiversFuzz)
#include "TestCardReceiversFuzz.moc"
