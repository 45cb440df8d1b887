/*
 * Opens the single card device that the reader setting names, on a numbered serial port, and
 * routes the port's bytes. When a protocol was created (QV7300/ZP2000, KB101S, TP3700), the bytes
 * go to it. Otherwise, for a swipe reader, they are collected into carriage-return-ended lines. A
 * one-second timer gives each protocol its tick together with the DSR line. CardDevice privately
 * implements CardTerminalHost, so a protocol reaches the port, the customer rows and the window
 * only through those overrides, which become signals. After a counter operation,
 * WriteCardAfterOperation chooses the customer, loads a CardWrite through CardCustomers and hands
 * it to the protocol.
 */
#include "CardDevice.h"

#include "CardCustomers.h"
#include "CardTrace.h"
#include "Kb101sProtocol.h"
#include "Qv7300Protocol.h"
#include "Tp3700Protocol.h"
#include "customers/CardNumberBuffer.h"
#include "salon/CounterOperation.h"
#include "settings/SellerInfo.h"
#include "settings/Settings.h"

namespace {

// A swipe reader line that never ends is not a card number.
constexpr int longestSwipeLine = 256;

} // namespace

CardDevice::CardDevice(QSqlDatabase db, CardPort& port, CardContext& context, QObject* parent)
    : QObject(parent)
    , m_db(std::move(db))
    , m_port(port)
    , m_context(context)
{
    // One second per tick; the protocols count their reply timeouts in these ticks.
    m_watch.setInterval(1000);
    connect(&m_watch, &QTimer::timeout, this, &CardDevice::tick);
    connect(&m_port, &CardPort::bytesArrived, this, &CardDevice::onBytesArrived);
}

CardDevice::~CardDevice() = default;

CardDevice::Model CardDevice::modelOf(const QString& reader)
{
    // A keyboard reader opens no port: OpenCardDevice returns success without doing anything.
    if (reader == QLatin1String("KBTYPE"))
        return Model::KeyboardReader;
    if (swipeReaderLine(reader))
        return Model::SwipeReader;
    if (reader == QLatin1String("QV7300") || reader == QLatin1String("ZP2000"))
        return Model::Qv7300;
    if (reader == QLatin1String("KB101S"))
        return Model::Kb101s;
    if (reader == QLatin1String("TP3700"))
        return Model::Tp3700;
    return Model::None;
}

std::optional<LineSettings> CardDevice::swipeReaderLine(const QString& reader)
{
    if (reader == QLatin1String("KT2220"))
        return LineSettings{9600, 7, 'E', 1};
    if (reader == QLatin1String("JST1320"))
        return LineSettings{9600, 8, 'N', 2};
    if (reader == QLatin1String("MST1222"))
        return LineSettings{9600, 8, 'N', 1};
    return std::nullopt;
}

int CardDevice::portNumber(const QString& port, int highest)
{
    // For example, "COM3" with highest 6 gives 3, while "COM7" with highest 6 and "com3" both give
    // 0.
    for (int n = 1; n <= highest; ++n) {
        if (port == QStringLiteral("COM%1").arg(n))
            return n;
    }
    return 0;
}

QString CardDevice::choosePortMessage()
{
    return QStringLiteral("사용포트를 선택하세요");
}

QString CardDevice::printerPortMessage()
{
    return QStringLiteral("포트설정을 정확히 하세요");
}

Status CardDevice::openPrinter(const QString& port)
{
    // The card printer may use COM1 to COM8; the other devices only COM1 to COM6.
    const int number = portNumber(port, 8);
    if (number == 0)
        return Status::failure(printerPortMessage());
    const IniKey& key = SettingsKeys::CardPrinterPassword;
    // Without a settings file, the key's default text is used as the password.
    const QString password = m_settingsFile.isEmpty() ? QString::fromUtf8(key.defaultText)
                                                      : Settings::atPath(m_settingsFile).readText(key);
    CardTerminalHost& host = *this;
    m_protocol
        = std::make_unique<Tp3700Protocol>(m_context, host, SellerInfo::current().Tel, password.toLatin1());
    // Default LineSettings means 9600 baud, 8 data bits, no parity, 1 stop bit.
    if (const Status opened = m_port.open(number, LineSettings{}); !opened) {
        trace(QStringLiteral("PortOpen") + Tp3700Driver::statusText(Tp3700Driver::Failed));
        return opened;
    }
    // The timer and the protocol's start run only after the port opened.
    m_watch.start();
    m_protocol->start();
    return Status::success();
}

Status CardDevice::OpenCardDevice(const QString& reader, const QString& port)
{
    m_reader = reader;
    m_model = modelOf(reader);
    // Any protocol from an earlier open is dropped before the new model is set up.
    m_protocol.reset();
    switch (m_model) {
    case Model::SwipeReader:
    case Model::Qv7300:
    case Model::Kb101s: {
        const int number = portNumber(port, 6);
        if (number == 0)
            return Status::failure(choosePortMessage());
        // SwipeReader is chosen only when swipeReaderLine returned line settings, so the
        // dereference always has a value.
        const LineSettings line = m_model == Model::SwipeReader ? *swipeReaderLine(reader) : LineSettings{};
        if (const Status opened = m_port.open(number, line); !opened)
            return opened;
        CardTerminalHost& host = *this;
        if (m_model == Model::Qv7300)
            m_protocol = std::make_unique<Qv7300Protocol>(m_context, host);
        else if (m_model == Model::Kb101s)
            m_protocol = std::make_unique<Kb101sProtocol>(m_context, host);
        // A swipe reader gets no protocol and no timer; its bytes are handled by onSwipeBytes.
        if (m_protocol) {
            m_watch.start();
            m_protocol->start();
        }
        return Status::success();
    }
    case Model::Tp3700:
        return openPrinter(port);
    case Model::KeyboardReader:
    case Model::None:
        break;
    }
    return Status::success();
}

void CardDevice::CloseCardDevice()
{
    // Stopping the timer first keeps ticks away from a closing protocol. The protocol closes
    // before the port, so its closing frame can still be written.
    m_watch.stop();
    if (m_protocol)
        m_protocol->close();
    m_port.close();
}

bool CardDevice::hasCardButtons() const
{
    return m_protocol != nullptr;
}

bool CardDevice::canIssueBlankCard() const
{
    // Only the card printer with a blank card waiting offers the popup issue.
    return m_model == Model::Tp3700 && m_context.NewCard;
}

bool CardDevice::busy() const
{
    return m_protocol && m_protocol->awaitingAnswer();
}

void CardDevice::EjectCard()
{
    m_context.ReadBuffer.clear();
    if (m_protocol)
        m_protocol->eject();
}

void CardDevice::ResumeCardIntake()
{
    m_context.ReadBuffer.clear();
    if (m_protocol)
        m_protocol->resume();
}

bool CardDevice::WriteCardAfterOperation(const QString& reader, qint64 customerNo)
{
    // Returns false when there is no protocol, when the reader setting now names a different model
    // from the one opened, or when no card was accepted.
    if (!hasCardButtons() || modelOf(reader) != m_model || !m_context.CardPresent)
        return false;
    CardCustomers customers(m_db);
    const QString kind = CounterOperation::LastOpKind();
    const bool posted = CounterOperation::LastOpPosted();
    // A stored operation writes the card of the customer its row belongs to,
    // whichever customer the register shows by now; an issue from the popup
    // is for the selected customer.
    if (posted && !m_context.IssueOnly)
        customerNo = customers.servedCustomer(kind).value_or(customerNo);
    const Result<CardWrite> write
        = customers.loadWrite(customerNo, kind, CounterOperation::LastOpLabel(), posted, m_context.History);
    // A default CardWrite has posted false, so the protocol treats it as a cancelled operation and
    // writes nothing.
    if (!write) {
        // Without the customer's rows nothing can be written: the card goes back.
        writeTerminal(CardWrite());
        emit message(write.error());
        return false;
    }
    // The loaded line is kept, so a later operation of unknown kind reuses its date, amount and
    // designer.
    m_context.History = write->history;
    writeTerminal(*write);
    return true;
}

void CardDevice::writeTerminal(const CardWrite& write)
{
    // Reached only from WriteCardAfterOperation, after hasCardButtons confirmed that a protocol
    // exists.
    m_protocol->writeAfterOperation(write);
}

void CardDevice::tick()
{
    // The DSR line is sampled on every tick and passed along.
    if (m_protocol)
        m_protocol->tick(m_port.dsr());
}

void CardDevice::onBytesArrived()
{
    // The port is always drained; with no protocol and no swipe reader, the bytes are dropped.
    const QByteArray bytes = m_port.readAll();
    if (m_protocol)
        m_protocol->receive(bytes);
    else if (m_model == Model::SwipeReader)
        onSwipeBytes(bytes);
}

void CardDevice::onSwipeBytes(const QByteArray& bytes)
{
    // The buffer lives outside this object, so a partial line carries over between arrivals. For
    // example, "12345\r" delivers "12345" and empties the buffer.
    QString& buffer = CardNumberBuffer::text();
    for (const char byte : bytes) {
        buffer += QLatin1Char(byte);
        if (buffer.endsWith(QLatin1Char('\r'))) {
            const QString delivered = buffer.chopped(1);
            CardNumberBuffer::clear();
            emit numberSwiped(delivered);
        } else if (buffer.size() > longestSwipeLine) {
            CardNumberBuffer::clear();
        }
    }
}

void CardDevice::send(const QByteArray& bytes)
{
    m_port.write(bytes);
}

void CardDevice::trace(const QString& line)
{
    emit traced(line);
}

void CardDevice::showMessage(const QString& text)
{
    emit message(text);
}

std::optional<int> CardDevice::customerRead(const QString& gono)
{
    const std::optional<CardCustomer> customer = CardCustomers(m_db).byNumber(gono);
    if (!customer)
        return std::nullopt;
    // The signal goes out before the count is returned, so the register selects the customer while
    // the protocol checks the card.
    emit cardCustomerRead(gono, customer->No);
    return customer->IssueCnt;
}

Result<int> CardDevice::raiseIssueCount(qint64 customerNo)
{
    return CardCustomers(m_db).raiseIssueCount(customerNo);
}

Status CardDevice::lowerIssueCount(qint64 customerNo, int raised)
{
    return CardCustomers(m_db).lowerIssueCount(customerNo, raised);
}

void CardDevice::startPause(int milliseconds)
{
    // With `this` as the context, the single shot is dropped if the device is destroyed first. The
    // protocol is looked up again when the timer fires.
    QTimer::singleShot(milliseconds, this, [this] {
        if (m_protocol)
            m_protocol->pauseElapsed();
    });
}

void CardDevice::clearPosted()
{
    CounterOperation::setPosted(false);
}

void CardDevice::queue(std::function<void()> work)
{
    // A queued invocation runs `work` from the event loop, after the current call chain has
    // returned.
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void CardDevice::raiseWindow()
{
    emit attentionWanted();
}
