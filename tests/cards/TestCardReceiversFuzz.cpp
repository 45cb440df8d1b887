/*
 * Feeds each terminal protocol long random byte streams and, after every chunk, maybe one of the
 * program's own calls, then checks the shared CardContext stays within bounds. RandomHost plays
 * the device side: it answers customer lookups and issue-count changes at random, runs queued work
 * at once and only counts what is sent, traced, shown and paused. randomChunk weights the bytes
 * towards control bytes and well-formed replies so that deeper protocol states are reached, and
 * feed loops until about 1.2 million bytes are fed or the check fails. The generators use fixed
 * seeds, so each run sees the same stream.
 */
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
    // Only the byte count is kept, enough to assert the protocol kept answering.
    void send(const QByteArray& bytes) override { sentBytes += bytes.size(); }
    void trace(const QString&) override { ++traces; }
    void showMessage(const QString&) override { ++messages; }
    // One lookup in four finds nothing; the others give a value from 0 to 4.
    std::optional<int> customerRead(const QString&) override
    {
        if (m_random.bounded(4) == 0)
            return std::nullopt;
        return m_random.bounded(5);
    }
    // One call in eight fails; the others give a count from 0 to 99.
    Result<int> raiseIssueCount(qint64) override
    {
        if (m_random.bounded(8) == 0)
            return Result<int>::failure(QStringLiteral("x"));
        return m_random.bounded(100);
    }
    Status lowerIssueCount(qint64, int) override
    {
        return m_random.bounded(8) == 0 ? Status::failure(QStringLiteral("x")) : Status::success();
    }
    void startPause(int) override { ++pauses; }
    void clearPosted() override { }
    // Runs queued work at once, so it takes effect within the same step.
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
    // Three of the twelve outcomes give a fixed or framed reply; the other nine fall through to a
    // random chunk.
    switch (random.bounded(12)) {
    case 0:
        return QByteArray(1, Qv7300Protocol::ACK);
    case 1:
        return Qv7300Protocol::frame("P");
    case 2: {
        // Five random digits make a well-formed QV7300 card reply with a varying number.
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
    // bounded(1, 40) excludes 40, so chunks are 1 to 39 bytes long.
    QByteArray chunk(int(random.bounded(1, 40)), '\0');
    for (char& byte : chunk)
        byte = random.bounded(3) == 0 ? interesting[random.bounded(int(sizeof interesting))]
                                      : char(random.bounded(256));
    return chunk;
}

CardWrite randomWrite(QRandomGenerator& random, const CardContext& context)
{
    CardWrite write;
    // Three writes in four are marked posted.
    write.posted = random.bounded(4) != 0;
    // Half the time the fixed number, otherwise the number of the card in the context, so both
    // matching and other customers are written.
    write.customer.Gono = random.bounded(2) ? QStringLiteral("00001") : context.CardNumber;
    write.customer.Name = QStringLiteral("윤아름");
    write.history.label = QStringLiteral("  컷 트");
    write.history.amount = random.bounded(100000);
    return write;
}

// What is wrong with the context after a step; empty when nothing is.
QString outOfBounds(const CardContext& c, const QSet<int>& states, int maxFrame, int maxBuffer, int maxStep)
{
    // The first check that fails names the problem; later ones are not looked at.
    if (!states.contains(c.CardState))
        return QStringLiteral("state %1").arg(c.CardState);
    if (c.ExchangePhase != 1 && c.ExchangePhase != 2)
        return QStringLiteral("phase %1").arg(c.ExchangePhase);
    // The frame being received may hold one byte more than the protocol's frame limit.
    if (c.RxFrame.size() > maxFrame + 1)
        return QStringLiteral("frame of %1 bytes").arg(c.RxFrame.size());
    if (c.ReadBuffer.size() > maxBuffer)
        return QStringLiteral("read buffer of %1 bytes").arg(c.ReadBuffer.size());
    if (c.PrintStep < 0 || c.PrintStep > maxStep)
        return QStringLiteral("print step %1").arg(c.PrintStep);
    return {};
}

// Feeds 1.2 million random bytes (now and then one of `replies`, framed by
// `frame`) to `receive`; after each chunk `act` gets a random number to pick
// one of the program's own steps with, and `check` looks at the state.
void feed(QRandomGenerator& random, const QList<QByteArray>& replies,
          const std::function<QByteArray(const QByteArray&)>& frame,
          const std::function<void(const QByteArray&)>& receive, const std::function<void(int)>& act,
          const std::function<bool()>& check)
{
    qint64 fed = 0;
    // Counts bytes fed, not chunks, so the run length does not depend on chunk sizes.
    while (fed < 1'200'000) {
        QByteArray chunk = randomChunk(random);
        // When replies are given, one chunk in five is replaced by a framed reply picked at
        // random.
        if (!replies.isEmpty() && random.bounded(5) == 0)
            chunk = frame(replies.at(random.bounded(replies.size())));
        receive(chunk);
        fed += chunk.size();
        // The step number is 0 to 39 and the tests map only the low values to calls, so most
        // chunks are followed by no call.
        act(random.bounded(40));
        // Stops at the first failure, leaving the problem text set for the test to report.
        if (!check())
            return;
    }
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
    QString problem;
    feed(
        random, {}, {}, [&](const QByteArray& bytes) { protocol.receive(bytes); },
        [&](int step) {
            // The random flag passed to tick varies from tick to tick.
            if (step == 0)
                protocol.tick(random.bounded(2) == 0);
            else if (step == 1)
                protocol.writeAfterOperation(randomWrite(random, context));
            else if (step == 2)
                protocol.eject();
            else if (step == 3)
                protocol.start();
        },
        [&] {
            seen << context.CardState;
            // The read buffer may hold one byte more than a frame; print steps run from 0 to 6.
            problem = outOfBounds(context, states, Qv7300Protocol::maxFrameBytes,
                                  Qv7300Protocol::maxFrameBytes + 1, 6);
            return problem.isEmpty();
        });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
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
    const QSet<int> states{0, 1, 2, 3, 4};
    QSet<int> seen;
    QString problem;
    feed(
        random,
        {"P6100", "P6002", "P1402", "P0000", "N0020", "P30001000010207", "P30001000770305",
         "P3000100001xx05"},
        &Kb101sProtocol::frame, [&](const QByteArray& bytes) { protocol.receive(bytes); },
        [&](int step) {
            if (step == 0)
                protocol.tick();
            else if (step == 1)
                protocol.writeAfterOperation(randomWrite(random, context));
            else if (step == 2)
                protocol.eject();
            else if (step == 3)
                protocol.resume();
            else if (step == 4)
                protocol.pauseElapsed();
        },
        [&] {
            seen << context.CardState;
            // The read buffer stays within 10 bytes; print steps run from 0 to 8.
            problem = outOfBounds(context, states, Kb101sProtocol::maxFrameBytes, 10, 8);
            return problem.isEmpty();
        });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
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
                                    QByteArray("r12ZZZZZ0000001") + "09" + "00000000",
                                    QByteArray("g52ZZZZZ0000001") + "09" + "00000000"};
    // The check always passes, so the TP3700 run only shows the receiver survives the stream and
    // keeps sending and messaging.
    feed(
        random, replies, &Tp3700Driver::frame, [&](const QByteArray& bytes) { protocol.receive(bytes); },
        [&](int step) {
            if (step == 0)
                protocol.tick();
            else if (step == 1)
                protocol.writeAfterOperation(randomWrite(random, context));
            else if (step == 2)
                protocol.eject();
            else if (step == 3)
                protocol.checkTerminal();
            else if (step == 4)
                protocol.pauseElapsed();
            else if (step == 5)
                context.IssueOnly = true;
        },
        [] { return true; });
    QVERIFY(host.messages > 100);
    QVERIFY(host.sentBytes > 10000);
}

QTEST_GUILESS_MAIN(TestCardReceiversFuzz)
#include "TestCardReceiversFuzz.moc"
