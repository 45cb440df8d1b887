/*
 * Runs the card device over a real pseudo-terminal, with a simulated terminal on the master side,
 * and checks the exact frames each terminal model receives. PtyFixture opens the pseudo-terminal
 * and writes the slave's device name into the settings file under COM3, so opening "COM3" reaches
 * the simulator. TerminalSimulator reads the master side through the event loop, cuts the bytes
 * into STX-started frames, records each finished frame in `commands` and answers according to
 * which reply hook is set. Each test opens the device, waits for frames with QTRY timeouts, plays
 * the card arriving, writes after an operation and compares the whole recorded frame list.
 */
#include "cards/CardFixture.h"
#include "cards/QtCardPort.h"
#include "cards/Tp3700Driver.h"
#include "common/Johab.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

#include <QSocketNotifier>
#include <QtTest>
#include <functional>
#include <pty.h>
#include <unistd.h>

namespace {

// A pseudo-terminal has no modem lines; the test plays the DSR line.
class PtyCardPort : public QtCardPort
{
public:
    using QtCardPort::QtCardPort;
    // Reports the test's flag only while the port is open, so a closed port never shows a card.
    bool dsr() const override { return isOpen() && dsrOn; }
    bool dsrOn = false;
};

// The terminal at the other end of the pseudo-terminal. A QV7300 terminal
// acknowledges every command frame and answers ENQ with "P" (or with the card
// for "C61"); a KB101S terminal answers each command frame at once with what
// `kbReply` gives for it (nothing when empty).
class TerminalSimulator : public QObject
{
public:
    TerminalSimulator(int master, QByteArray cardReply)
        : m_master(master)
        , m_cardReply(std::move(cardReply))
        , m_notifier(master, QSocketNotifier::Read)
    {
        // Replies are sent from this slot, so they only happen while the event loop runs; the QTRY
        // macros in the tests spin it.
        connect(&m_notifier, &QSocketNotifier::activated, this, &TerminalSimulator::onReadable);
    }

    // When set, frames end at ETX with no further byte, and this hook is used instead of the
    // ACK/ENQ exchange.
    std::function<QByteArray(const QByteArray& command)> kbReply;
    // A TP3700 card printer answers each frame with what this gives for its
    // command letter, in place of ACK.
    std::function<QByteArray(const QByteArray& letter)> tpReply;
    // Each finished command frame in arrival order; the tests compare the whole list.
    QList<QByteArray> commands;

    void reply(const QByteArray& bytes)
    {
        // Bytes written to the master arrive as input on the slave that the device reads; a short
        // write fails the running test.
        QVERIFY(::write(m_master, bytes.constData(), bytes.size()) == bytes.size());
    }

private:
    void onReadable()
    {
        char buffer[256];
        // On a read error n is negative, and the loop below runs zero times.
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        for (ssize_t i = 0; i < n; ++i)
            accept(buffer[i]);
    }
    void accept(char byte)
    {
        // In the QV7300 and TP3700 framing, the byte after ETX completes the frame before it is
        // recorded and answered.
        if (m_afterEtx) {
            m_afterEtx = false;
            commands << m_frame + byte;
            // The hook gets only the byte after STX, e.g. "S" for a frame starting "\x02S".
            reply(tpReply ? tpReply(m_frame.mid(1, 1)) : ACK);
            m_frame.clear();
        } else if (byte == '\x02') {
            m_frame = QByteArray(1, byte);
        } else if (!m_frame.isEmpty()) {
            m_frame += byte;
            // KB101S framing: the three characters after STX pick the reply, e.g. "\x02C61\x03"
            // gives "C61"; an empty reply writes nothing.
            if (byte == '\x03' && kbReply) {
                commands << m_frame;
                reply(kbReply(m_frame.mid(1, 3)));
                m_frame.clear();
            } else {
                m_afterEtx = byte == '\x03';
            }
        } else if (byte == '\x05') {
            // ENQ between frames asks for the answer: the card data after a C61 command, a framed
            // "P" after any other.
            reply(commands.last().mid(1, 3) == "C61" ? m_cardReply : framed("P"));
        }
    }

    int m_master;
    QByteArray m_cardReply;
    QSocketNotifier m_notifier;
    QByteArray m_frame;
    bool m_afterEtx = false;
};

// A pseudo-terminal named COM3 in the settings of a scratch data folder.
struct PtyFixture
{
    // Both stay -1 if openpty fails, and then no settings are written either.
    int master = -1;
    int slave = -1;
    CardFixture f;
    QString settings;

    PtyFixture()
    {
        char slaveName[128] = {};
        if (openpty(&master, &slave, slaveName, nullptr, nullptr) != 0)
            return;
        settings = f.data.home().filePath(QLatin1String(SettingsKeys::settingsFileName));
        // Maps the COM3 entry to the slave's device path; other port numbers keep their default
        // paths.
        IniFile(settings).writeString(QLatin1String(SettingsKeys::serialPortSection), QStringLiteral("COM3"),
                                      QString::fromLocal8Bit(slaveName));
    }
    ~PtyFixture()
    {
        ::close(slave);
        ::close(master);
    }
};

} // namespace

class TestCardPty : public QObject
{
    Q_OBJECT

private slots:
    void qv7300KnownCardIsWritten();
    void kb101sKnownCardIsWritten();
    void tp3700IssuesABlankCard();
};

// The simulator answers from another process: a loaded machine may need long.
constexpr int slowMachine = 20000;

void TestCardPty::qv7300KnownCardIsWritten()
{
    PtyFixture p;
    CardFixture& f = p.f;
    f.addVisit("2026-12-15", 32000, "김수진");
    // An unmapped port number falls back to the default device path: 2 gives "/dev/ttyS1".
    QCOMPARE(QtCardPort::devicePath(IniFile(p.settings), 2), QStringLiteral("/dev/ttyS1"));

    TerminalSimulator terminal(p.master, issuedCardReply("00001", "02", "06", "S1S2S3"));
    // The QV7300 path checks DSR for a present card, so this port lets the test raise it.
    PtyCardPort port(p.settings);
    CardContext context;
    CardDevice device(f.data.db(), port, context);
    QStringList messages;
    connect(&device, &CardDevice::message, [&messages](const QString& text) { messages << text; });
    const Status opened = device.OpenCardDevice(QStringLiteral("ZP2000"), QStringLiteral("COM3"));
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    // Opening sends the first frame before any card is present.
    QTRY_COMPARE_WITH_TIMEOUT(terminal.commands.size(), 1, slowMachine);
    port.dsrOn = true;
    // The tick notices DSR and starts reading the card with C61 and ENQ.
    device.tick();
    QTRY_VERIFY_WITH_TIMEOUT(context.CardPresent, slowMachine);
    CardFixture::operation("시술", "  컷 트", true);
    QVERIFY(device.WriteCardAfterOperation(QStringLiteral("ZP2000"), f.first));
    // Four frames in all: C20, C61, C70 and C91.
    QTRY_COMPARE_WITH_TIMEOUT(terminal.commands.size(), 4, slowMachine);
    QTRY_VERIFY_WITH_TIMEOUT(!device.busy(), slowMachine);
    const QList<QByteArray> expected{
        framed("C20"),
        framed("C61"),
        framed("C70"
               "1001"
               "00001"
               "02"
               "07"
               "S1S2S3"
               "261201"
               "0032000"
               "0001500"),
        framed("C91"
               "07"
               "\x1f"
               "2"
               "1215"
               "  32,000"
               "   1,500"
               + cp("  컷 트") + "  " + cp("김수진")),
    };
    QCOMPARE(terminal.commands, expected);
    // A correct write raises no message for the user.
    QVERIFY(messages.isEmpty());
    device.CloseCardDevice();
}

void TestCardPty::kb101sKnownCardIsWritten()
{
    PtyFixture p;
    CardFixture& f = p.f;
    f.addVisit("2026-12-15", 32000, "김수진");
    TerminalSimulator terminal(p.master, {});
    // C00, C14 and C70 get no answer; C61 returns a card whose last line is 06; any other command
    // gets "P0000".
    terminal.kbReply = [](const QByteArray& command) -> QByteArray {
        if (command == "C61")
            return "\x02P3000"
                   "1000010206"
                   "\x03";
        if (command == "C00" || command == "C14" || command == "C70")
            return {};
        return "\x02P0000\x03";
    };
    QtCardPort port(p.settings);
    CardContext context;
    CardDevice device(f.data.db(), port, context);
    QVERIFY(device.OpenCardDevice(QStringLiteral("KB101S"), QStringLiteral("COM3")).ok());
    QTRY_COMPARE_WITH_TIMEOUT(terminal.commands.size(), 1, slowMachine);
    // Sent unprompted after the start-up frame, this tells the device a card came in, which makes
    // it send C61.
    terminal.reply("\x02P6100\x03");
    QTRY_VERIFY_WITH_TIMEOUT(context.CardPresent, slowMachine);
    CardFixture::operation("시술", "  컷 트", true);
    QVERIFY(device.WriteCardAfterOperation(QStringLiteral("KB101S"), f.first));
    // Seven frames through C14, the eject reply, then closing adds C70 as the eighth.
    QTRY_COMPARE_WITH_TIMEOUT(terminal.commands.size(), 7, slowMachine);
    device.CloseCardDevice();
    QTRY_COMPARE_WITH_TIMEOUT(terminal.commands.size(), 8, slowMachine);
    const QList<QByteArray> expected{
        "\x02"
        "C00\x03",
        "\x02"
        "C61\x03",
        "\x02"
        "C10\x03",
        "\x02"
        "C40"
        "1"
        "00001"
        "02"
        "07"
        "00000000000000000000\x03",
        "\x02"
        "C50"
        "07"
        "\x1e"
        "04"
        "1215"
        "      32,000"
        "       1,500"
            + ToJohabText(QStringLiteral("  컷 트  김수진")) + "\x03",
        "\x02"
        "C20\x03",
        "\x02"
        "C14\x03",
        "\x02"
        "C70\x03",
    };
    QCOMPARE(terminal.commands, expected);
}

void TestCardPty::tp3700IssuesABlankCard()
{
    PtyFixture p;
    CardFixture& f = p.f;
    TerminalSimulator terminal(p.master, {});
    terminal.tpReply = [](const QByteArray& letter) -> QByteArray {
        if (letter == "O")
            return Tp3700Driver::frame("i01001");
        if (letter == "I" || letter == "P")
            return Tp3700Driver::frame("oW");
        return {};
    };
    QtCardPort port(p.settings);
    CardContext context;
    CardDevice device(f.data.db(), port, context);
    QVERIFY(device.OpenCardDevice(QStringLiteral("TP3700"), QStringLiteral("COM3")).ok());
    QTRY_COMPARE_WITH_TIMEOUT(terminal.commands.size(), 3, slowMachine); // settings, terminal check, display
    // The reply to the O frame sets the download id to 1.
    QCOMPARE(context.TerminalDownloadId, 1);
    // Sent unprompted, after which the device allows a blank card to be issued.
    terminal.reply(Tp3700Driver::frame("j"));
    QTRY_VERIFY_WITH_TIMEOUT(device.canIssueBlankCard(), slowMachine);
    context.IssueOnly = true;
    // Issue-only mode and a posted operation together make the write issue a blank card.
    CounterOperation::setPosted(true);
    QVERIFY(device.WriteCardAfterOperation(QStringLiteral("TP3700"), f.first));
    QTRY_COMPARE_WITH_TIMEOUT(terminal.commands.size(), 5, slowMachine);
    QString letters;
    for (const QByteArray& command : terminal.commands)
        letters += QLatin1Char(command.at(1));
    // One letter per frame, in order: S, O, C, I, X.
    QCOMPARE(letters, QStringLiteral("SOCIX"));
    QVERIFY(terminal.commands.at(3).startsWith("\x02I13001000000106"));
    QCOMPARE(terminal.commands.at(3).size(), 1 + 23 + 300 + 2);
    QCOMPARE(f.customerField(f.first, "IssueCnt").toInt(), 3);
    // Issuing clears the issue-only mode.
    QVERIFY(!context.IssueOnly);
    device.CloseCardDevice();
}

QTEST_GUILESS_MAIN(TestCardPty)
#include "TestCardPty.moc"
