/*
 * Drives a QV7300-family terminal. Every command goes out through sendCommand as a checked frame,
 * which is also kept in LastFrame and restarts the reply count. Replies are rebuilt byte by byte
 * in acceptByte and judged in handleFrame by ExchangePhase: phase 1 expects only an ACK, which is
 * answered with ENQ, and phase 2 expects a 'P' or 'N' frame. CardState then decides whether a
 * positive reply ends an idle command, gathers a read track, or moves writing on through track,
 * header lines and history line. Errors and timeouts abandon any pending issue, show a message and
 * send "C00".
 */
#include "Qv7300Protocol.h"

#include "CardTerminalHost.h"
#include "CardText.h"
#include "CardTrace.h"
#include "common/Cp949.h"

#include <QHash>

namespace {

// A print attribute is the unit separator followed by one digit; the header lines put '2' before
// labels and '3' before values.
QByteArray printAttribute(char digit)
{
    return QByteArray(1, Qv7300Protocol::US) + digit;
}

} // namespace

Qv7300Protocol::Qv7300Protocol(CardContext& context, CardTerminalHost& host)
    : m_context(context)
    , m_host(host)
    , m_issue(host)
{
}

QByteArray Qv7300Protocol::frame(const QByteArray& command, const QByteArray& parameters)
{
    return CardText::checkedFrame(command + parameters);
}

QByteArray Qv7300Protocol::trackData(const CardContext& context, int issueCount, double amount, double point)
{
    // Because of qAbs, a negative point is written without its sign; the amount and the point are
    // each padded to seven characters.
    return "1001" + context.CardNumber.toLatin1() + CardText::twoDigits(issueCount)
        + CardText::twoDigits(context.CardLine) + context.CardSpare + context.LastVisitShort.toLatin1()
        + CardText::zeroPadded(amount, 7) + CardText::zeroPadded(qAbs(point), 7);
}

QByteArray Qv7300Protocol::headerLine(int line, const CardCustomer& customer, const QString& title)
{
    switch (line) {
    case 0:
        return printAttribute('2') + Cp949::encode(QStringLiteral("회원번호:")) + printAttribute('3')
            + customer.Gono.toLatin1() + printAttribute('2') + "          ("
            + CardText::twoDigits(customer.IssueCnt) + ')';
    case 1:
        return printAttribute('2') + Cp949::encode(QStringLiteral("회원이름:")) + printAttribute('3')
            + Cp949::encode(customer.Name);
    case 2:
        return printAttribute('2') + Cp949::encode(title);
    case 3:
        return printAttribute('2') + QByteArray(31, '-');
    default:
        return printAttribute('2')
            + Cp949::encode(QStringLiteral(" 월 일     금 액     적 립 시술내역 디자이너"));
    }
}

QByteArray Qv7300Protocol::historyLine(const HistoryEntry& entry)
{
    // When CardText::showsAmount refuses, a fixed word takes the place of the amount column, so
    // that column keeps its width.
    return printAttribute('2') + entry.date.toLatin1()
        + (CardText::showsAmount(entry.amount, entry.label) ? CardText::amountColumn(entry.amount, 8)
                                                            : Cp949::encode(QStringLiteral("     사은 ")))
        + CardText::amountColumn(entry.point, 8)
        + Cp949::encode(entry.label + CardText::designerColumn(entry.designer));
}

QString Qv7300Protocol::errorMessage(const QString& code)
{
    static const QHash<QString, QString> messages{
        {"00", QStringLiteral("명령 선두 문자가 틀렸습니다.")},
        {"01", QStringLiteral("미 정의 명령을 사용하였습니다.")},
        {"02", QStringLiteral("미 정의 파라미터를 사용하였습니다.")},
        {"03", QStringLiteral("데이터 길이 이상 혹은 규정이외의 문자 사용")},
        {"04", QStringLiteral("장비내 카드가 없는 상태에서 명령 실행")},
        {"05", QStringLiteral("명령 실행 기능이 없습니다.")},
        {"06", QStringLiteral("명령순서가 틀려 실행 할 수 없습니다.")},
        {"07", QStringLiteral("기기 종류 이상 (SID ERROR)")},
        {"10", QStringLiteral("트랙에 자기 데이터가 없습니다.")},
        {"11", QStringLiteral("마그네틱이 손상되어 사용할 수 없습니다.")},
        {"12", QStringLiteral("마그네틱이 손상되어 사용할 수 없습니다.")},
        {"13", QStringLiteral("LRC ERROR")},
        {"14", QStringLiteral("PARITY ERROR")},
        {"15", QStringLiteral("UID ERROR")},
        {"20", QStringLiteral("자기 데이터 기록 이상")},
        {"21", QStringLiteral("읽기 정상없이 기록할 수 없습니다.")},
        {"22", QStringLiteral("보안 이상, 카드 기록이상, 발생시 이상등")},
        {"23", QStringLiteral("카드 위치 이상")},
        {"24", QStringLiteral("카드의 길이 이상, 장비 청소")},
        {"25", QStringLiteral("장비 이상 사용불가")},
        {"30", QStringLiteral("인쇄 데이터 많음")},
        {"31", QStringLiteral("인쇄 행 번호 많음")},
        {"32", QStringLiteral("인쇄 US 지정 이상")},
        {"33", QStringLiteral("인쇄 행 지정 번호 이상")},
        {"34", QStringLiteral("인쇄 BYTE SIZE 지정 이상")},
        {"35", QStringLiteral("MARK 번호 이상")},
    };
    // An unknown code gives an empty string, so the shown message can end up empty when no issue
    // is open either.
    return messages.value(code);
}

QString Qv7300Protocol::timeoutMessage()
{
    return CardText::terminalTimeoutMessage();
}

void Qv7300Protocol::sendCommand(const QByteArray& command, const QByteArray& parameters)
{
    // LastFrame lets a timeout trace the command that went unanswered. Resetting m_quietTimeout
    // here leaves only the "C00" sent inside timeout() quiet, because timeout() sets the flag
    // after this call.
    m_context.LastFrame = frame(command, parameters);
    m_host.trace(CardTrace::describe(m_context.LastFrame));
    m_host.send(m_context.LastFrame);
    m_waitTicks = 0;
    m_quietTimeout = false;
}

void Qv7300Protocol::sendEnq()
{
    // m_quietTimeout is left as it is, so an ENQ sent after the quiet "C00" also times out
    // quietly.
    m_host.trace(CardTrace::describe(QByteArray(1, ENQ)));
    m_host.send(QByteArray(1, ENQ));
    m_waitTicks = 0;
}

void Qv7300Protocol::sendPrint(const QByteArray& command, int line, const QByteArray& text)
{
    sendCommand(command, CardText::twoDigits(line) + text);
}

void Qv7300Protocol::settle()
{
    // Phase 1 means the next frame to be handled must be the ACK of a new command.
    m_context.CardState = Idle;
    m_context.ExchangePhase = 1;
}

void Qv7300Protocol::releaseCard()
{
    settle();
    m_context.CardPresent = false;
    m_context.NewCard = false;
}

void Qv7300Protocol::giveBack()
{
    releaseCard();
    sendCommand("C30");
}

void Qv7300Protocol::start()
{
    // Dropping a half-gathered read track keeps its bytes from being joined to the next card's
    // reply.
    m_context.ReadBuffer.clear();
    m_watchForCard = true;
    m_watchForRemoval = false;
    settle();
    sendCommand("C20");
}

void Qv7300Protocol::eject()
{
    m_context.ReadBuffer.clear();
    releaseCard();
    sendCommand("C00");
}

void Qv7300Protocol::tick(bool dsr)
{
    // With replyTimeoutTicks at 5, a command sent at count 0 is given up on the fifth tick without
    // an answer. This check runs before the presence watch, so a C61 sent on the same tick
    // replaces the timeout's "C00" as the frame awaited.
    if (m_waitTicks >= 0 && ++m_waitTicks >= replyTimeoutTicks)
        timeout();
    // DSR on while watching for a card starts a read and switches to watching for removal. The
    // watch turns back to cards only after DSR drops, so an inserted card is read once.
    if (m_watchForCard && dsr) {
        m_watchForCard = false;
        m_watchForRemoval = true;
        m_context.CardState = Reading;
        m_context.ExchangePhase = 1;
        sendCommand("C61");
    } else if (m_watchForRemoval && !dsr) {
        m_watchForRemoval = false;
        m_watchForCard = true;
    }
}

void Qv7300Protocol::timeout()
{
    m_waitTicks = -1;
    // The "C00" sent by the last timeout went unanswered as well, so the wait simply ends. A
    // silent terminal therefore gives one message instead of one every five ticks.
    if (m_quietTimeout) {
        m_quietTimeout = false;
        return;
    }
    m_host.trace(QStringLiteral("응답 없음: ") + CardTrace::describe(m_context.LastFrame));
    const QString message = m_issue.failed(timeoutMessage());
    settle();
    // The buffer is reset to an empty, open frame, so leftovers of the lost reply are not taken as
    // the start of the next one.
    m_context.RxFrame.clear();
    m_context.EtxSeen = false;
    m_context.FrameOpen = true;
    m_host.showMessage(message);
    sendCommand("C00");
    m_quietTimeout = true;
}

void Qv7300Protocol::receive(const QByteArray& bytes)
{
    for (const char byte : bytes)
        acceptByte(byte);
}

void Qv7300Protocol::acceptByte(char byte)
{
    CardContext& c = m_context;
    // After ETX exactly one more byte completes the frame; that check byte is not verified.
    if (c.EtxSeen) {
        // The check byte, whatever its value.
        c.RxFrame += byte;
        c.EtxSeen = false;
        c.FrameOpen = false;
        handleFrame();
        return;
    }
    // An ACK is a whole frame on its own and is handled at once. An STX discards any partial frame
    // and starts a new one.
    if (byte == ACK || byte == STX) {
        c.RxFrame = QByteArray(1, byte);
        c.FrameOpen = byte == STX;
        if (byte == ACK)
            handleFrame();
        return;
    }
    if (c.RxFrame.isEmpty())
        return; // between frames
    c.RxFrame += byte;
    c.EtxSeen = byte == ETX;
    // A frame that grows past maxFrameBytes is dropped whole, and the bytes after it are ignored
    // until the next ACK or STX.
    if (c.RxFrame.size() > maxFrameBytes) {
        m_host.trace(QStringLiteral("버림: ") + CardTrace::describe(c.RxFrame));
        c.RxFrame.clear();
        c.EtxSeen = false;
    }
}

void Qv7300Protocol::handleFrame()
{
    CardContext& c = m_context;
    m_host.trace(CardTrace::describe(c.RxFrame));
    // Frames that arrive with no command outstanding, or in CardWaiting or any other state, are
    // only traced; the buffer is cleared either way.
    const bool commandOutstanding = m_waitTicks >= 0;
    const bool validState = c.CardState == Idle || c.CardState == Reading || c.CardState == Writing;
    if (commandOutstanding && validState) {
        if (c.ExchangePhase == 1) {
            // In phase 1, anything but an ACK, including a full STX frame, is treated as an error
            // reply.
            if (c.RxFrame == QByteArray(1, ACK)) {
                c.ExchangePhase = 2;
                sendEnq();
            } else {
                errorStep();
            }
        } else {
            // In phase 2 the byte after STX tells 'P' from 'N'. Any other kind is dropped, and the
            // wait goes on until a tick gives the command up.
            const char kind = c.RxFrame.size() > 1 ? c.RxFrame.at(1) : '\0';
            if (kind == 'N')
                errorStep();
            else if (kind == 'P')
                positiveReply();
        }
    }
    c.RxFrame.clear();
    c.FrameOpen = true;
}

void Qv7300Protocol::errorStep()
{
    const QString code = QString::fromLatin1(m_context.RxFrame.mid(4, 2));
    settle();
    // The terminal's text is joined with the sentence of any abandoned issue, and "C00" follows,
    // as after a timeout.
    m_host.showMessage(m_issue.failed(errorMessage(code)));
    sendCommand("C00");
}

void Qv7300Protocol::positiveReply()
{
    CardContext& c = m_context;
    // A positive reply while Idle ends the exchange, leaving nothing outstanding.
    if (c.CardState == Idle) {
        c.ExchangePhase = 1;
        m_waitTicks = -1;
    } else if (c.CardState == Reading) {
        readReply();
    } else {
        writeReply();
    }
}

void Qv7300Protocol::readReply()
{
    CardContext& c = m_context;
    // A read track may come in several frames. It is complete when the byte before last is ETX,
    // the last byte being the check byte.
    c.ReadBuffer += c.RxFrame;
    if (c.ReadBuffer.size() < 2 || c.ReadBuffer.at(c.ReadBuffer.size() - 2) != ETX)
        return;
    m_host.trace(CardTrace::describe(c.ReadBuffer));
    m_waitTicks = -1;
    // Any value other than '1' at index 6 makes the card blank. A blank card starts at the first
    // history line with the blank spare, and waits in Idle for writeAfterOperation.
    if (c.ReadBuffer.size() > 6 && c.ReadBuffer.at(6) == '1') {
        acceptIssuedCard();
        return;
    }
    c.ReadBuffer.clear();
    settle();
    c.NewCard = true;
    c.CardLine = firstHistoryLine;
    c.CardSpare = blankCardSpare();
    c.CardPresent = true;
}

QByteArray Qv7300Protocol::blankCardSpare()
{
    return QByteArray(6, '0');
}

void Qv7300Protocol::acceptIssuedCard()
{
    CardContext& c = m_context;
    c.ExchangePhase = 1;
    // CardWaiting keeps handleFrame from acting on frames. Each refusal below sends C30 through
    // giveBack, which returns to Idle so that C30's reply is accepted.
    c.CardState = CardWaiting;
    c.PrintStep = 0;
    c.NewCard = false;
    const QByteArray reply = c.ReadBuffer;
    c.ReadBuffer.clear();
    // Positions counted from STX as 1: number 11-15, issue count 16-17, last
    // printed line 18-19, spare 20-25; then ETX and the check byte.
    bool countOk = false;
    bool lineOk = false;
    const int issueCount = reply.mid(15, 2).toInt(&countOk);
    const int lastLine = reply.mid(17, 2).toInt(&lineOk);
    // 27 bytes reach from STX through the check byte. A shorter reply, or a count or line that is
    // not a number, gives the card back.
    if (reply.size() < 27 || !countOk || !lineOk) {
        giveBack();
        m_host.showMessage(unreadableMessage());
        return;
    }
    c.CardNumber = QString::fromLatin1(reply.mid(10, 5));
    c.CardIssueCount = issueCount;
    c.CardSpare = reply.mid(19, 6);
    // Printing goes on one line after the last printed one: a card last printed on 12 continues on
    // 13, and one last printed on 26 gets 27, which reaches fullLine and is refused.
    c.CardLine = lastLine + 1;
    const std::optional<int> customerIssueCount = m_host.customerRead(c.CardNumber);
    if (!customerIssueCount) {
        giveBack();
        m_host.showMessage(QStringLiteral("등록되어 있지 않은 번호 입니다."));
    } else if (c.CardLine >= fullLine) {
        giveBack();
        m_host.showMessage(QStringLiteral("새로운 카드를 삽입하세요.."));
    } else if (c.CardIssueCount < *customerIssueCount) {
        giveBack();
        m_host.showMessage(QStringLiteral("사용할 수 없는 카드입니다."));
    } else {
        c.CardPresent = true;
    }
}

QString Qv7300Protocol::unreadableMessage()
{
    return QStringLiteral("카드의 자료를 읽을 수 없습니다.");
}

void Qv7300Protocol::writeReply()
{
    CardContext& c = m_context;
    c.ExchangePhase = 1;
    m_issue.written(); // the track with the raised count was answered
    if (c.NewCard)
        ++c.PrintStep;
    else
        c.PrintStep = 6;
    if (c.PrintStep >= 1 && c.PrintStep <= 5) {
        sendPrint("C90", c.PrintStep - 1, headerLine(c.PrintStep - 1, m_write.customer, m_write.title));
    } else {
        // Setting Idle before the history line makes its positive reply end the exchange.
        c.CardState = Idle;
        c.NewCard = false;
        c.HistoryDate = m_write.history.date;
        sendPrint("C91", c.CardLine, historyLine(m_write.history));
    }
}

void Qv7300Protocol::writeAfterOperation(const CardWrite& write)
{
    CardContext& c = m_context;
    // CardPresent is cleared below, so a second call for the same card does nothing; an operation
    // that was not posted only gives the card back.
    if (!c.CardPresent)
        return;
    if (!write.posted) {
        giveBack();
        return;
    }
    m_write = write;
    m_host.trace(QStringLiteral("Write Ok"));
    c.CardPresent = false;
    // A known card must carry the operation's customer number, while a blank card takes that
    // number.
    if (c.CardNumber != write.customer.Gono && !c.NewCard) {
        m_host.showMessage(QStringLiteral("카드번호가 다릅니다."));
        settle();
        sendCommand("C30");
        return;
    }
    c.ExchangePhase = 1;
    c.CardState = Writing;
    c.PrintStep = 0;
    if (c.NewCard) {
        c.CardNumber = write.customer.Gono;
        c.CardLine = firstHistoryLine;
        // The count is raised before the track goes out so that the track carries the new count.
        // If the write then fails or times out, errorStep or timeout lowers the count again
        // through failed().
        const Result<int> raised = m_issue.raise(write.customer.No);
        if (!raised) {
            giveBack();
            m_host.showMessage(raised.error());
            return;
        }
        m_write.customer.IssueCnt = *raised;
    }
    // Dashes are removed and six characters from index 2 are kept, so for a year-month-day value
    // with a four-digit year this leaves a two-digit year, then month and day.
    c.LastVisitShort = QString(write.customer.LastVisit).remove(QLatin1Char('-')).mid(2, 6);
    sendCommand("C70", trackData(c, m_write.customer.IssueCnt, write.history.amount, write.history.point));
}
