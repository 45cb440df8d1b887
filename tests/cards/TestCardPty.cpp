#include "app/IniFile.h"
#include "app/SettingsKeys.h"
#include "cards/CardFixture.h"
#include "cards/QtCardPort.h"

#include <QSocketNotifier>
#include <QtTest>
#include <pty.h>
#include <unistd.h>

namespace {

// A pseudo-terminal has no modem lines; the test plays the DSR line.
class PtyCardPort : public QtCardPort
{
public:
    using QtCardPort::QtCardPort;
    bool dsr() const override { return isOpen() && dsrOn; }
    bool dsrOn = false;
};

// The terminal at the other end of the pseudo-terminal: acknowledges every
// command frame, answers ENQ with "P" (or with the card for "C61").
class TerminalSimulator : public QObject
{
public:
    TerminalSimulator(int master, QByteArray cardReply)
        : m_master(master)
        , m_cardReply(std::move(cardReply))
        , m_notifier(master, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &TerminalSimulator::onReadable);
    }

    QList<QByteArray> commands;

private:
    void onReadable()
    {
        char buffer[256];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        for (ssize_t i = 0; i < n; ++i)
            accept(buffer[i]);
    }
    void accept(char byte)
    {
        if (m_afterEtx) {
            commands << m_frame + byte;
            m_frame.clear();
            m_afterEtx = false;
            reply(ACK);
        } else if (byte == '\x02') {
            m_frame = QByteArray(1, byte);
        } else if (!m_frame.isEmpty()) {
            m_frame += byte;
            m_afterEtx = byte == '\x03';
        } else if (byte == '\x05') {
            reply(commands.last().mid(1, 3) == "C61" ? m_cardReply : framed("P"));
        }
    }
    void reply(const QByteArray& bytes)
    {
        QVERIFY(::write(m_master, bytes.constData(), bytes.size()) == bytes.size());
    }

    int m_master;
    QByteArray m_cardReply;
    QSocketNotifier m_notifier;
    QByteArray m_frame;
    bool m_afterEtx = false;
};

} // namespace

class TestCardPty : public QObject
{
    Q_OBJECT

private slots:
    void knownCardIsWrittenOverAPseudoTerminal();
};

void TestCardPty::knownCardIsWrittenOverAPseudoTerminal()
{
    int master = -1;
    int slave = -1;
    char slaveName[128] = {};
    QCOMPARE(openpty(&master, &slave, slaveName, nullptr, nullptr), 0);
    CardFixture f;
    f.addVisit("2026-12-15", 32000, "김수진");
    const QString settings = f.data.home().filePath(QLatin1String(SettingsKeys::settingsFileName));
    IniFile(settings).writeString(QLatin1String(SettingsKeys::serialPortSection), QStringLiteral("COM3"),
                                  QString::fromLocal8Bit(slaveName));
    QCOMPARE(QtCardPort::devicePath(IniFile(settings), 3), QString::fromLocal8Bit(slaveName));
    QCOMPARE(QtCardPort::devicePath(IniFile(settings), 2), QStringLiteral("/dev/ttyS1"));

    TerminalSimulator terminal(master, issuedCardReply("00001", "02", "06", "S1S2S3"));
    PtyCardPort port(settings);
    CardContext context;
    CardDevice device(f.data.db(), port, context);
    QStringList messages;
    connect(&device, &CardDevice::message, [&messages](const QString& text) { messages << text; });
    const Status opened = device.OpenCardDevice(QStringLiteral("ZP2000"), QStringLiteral("COM3"));
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    QTRY_COMPARE(terminal.commands.size(), 1);
    port.dsrOn = true;
    device.tick();
    QTRY_VERIFY(context.CardPresent);
    CardFixture::operation("시술", "  컷 트", true);
    QVERIFY(device.WriteCardAfterOperation(QStringLiteral("ZP2000"), f.first));
    QTRY_COMPARE(terminal.commands.size(), 4);
    QTRY_VERIFY(!device.busy());
    QCOMPARE(terminal.commands.at(0), framed("C20"));
    QCOMPARE(terminal.commands.at(1), framed("C61"));
    QCOMPARE(terminal.commands.at(2),
             framed("C70"
                    "1001"
                    "00001"
                    "02"
                    "07"
                    "S1S2S3"
                    "261201"
                    "0032000"
                    "0001500"));
    QCOMPARE(terminal.commands.at(3),
             framed("C91"
                    "07"
                    "\x1f"
                    "2"
                    "1215"
                    "  32,000"
                    "   1,500"
                    + cp("  컷 트") + "  " + cp("김수진")));
    QVERIFY(messages.isEmpty());
    device.CloseCardDevice();
    ::close(slave);
    ::close(master);
}

QTEST_GUILESS_MAIN(TestCardPty)
#include "TestCardPty.moc"
