/*
 * Drives a KB101S terminal with frames made of STX, text and ETX; only the start frame carries a
 * check byte. Replies arrive byte by byte into RxFrame. A 'P' reply moves a state machine keyed by
 * CardState, and an 'N' reply shows the error code's text and sends the card back. A card that was
 * read has its track checked against the customer. After an operation, writeAfterOperation sends
 * the track ("C40"), and each following positive reply runs printStep: header lines for a new
 * card, then the history line, then ejection. Ticks count reply timeouts. After a give-back, a
 * pause ends with "C14" so cards are taken in again.
 */
#include "Kb101sProtocol.h"

#include "CardTerminalHost.h"
#include "CardText.h"
#include "CardTrace.h"
#include "common/Johab.h"

#include <QHash>

namespace {

QByteArray printLine(int line, char control, const char* digits, const QByteArray& text)
{
    return "C50" + CardText::twoDigits(line) + control + digits + text;
}

} // namespace

Kb101sProtocol::Kb101sProtocol(CardContext& context, CardTerminalHost& host)
    : m_context(context)
    , m_host(host)
    , m_issue(host)
{
}

QByteArray Kb101sProtocol::frame(const QByteArray& text)
{
    // No check byte here, unlike startFrame.
    return STX + text + ETX;
}

QByteArray Kb101sProtocol::startFrame()
{
    return CardText::checkedFrame("C00");
}

QByteArray Kb101sProtocol::trackData(const QString& number, int issueCount, int line)
{
    return '1' + number.toLatin1() + CardText::twoDigits(issueCount) + CardText::twoDigits(line)
        + QByteArray(20, '0');
}

QByteArray Kb101sProtocol::headerLine(int line, const QString& number, int issueCount, const QString& name,
                                      const QString& title)
{
    switch (line) {
    case 0:
        return printLine(0, 0x1F, "03",
                         ToJohabText(QStringLiteral("회원번호:")) + number.toLatin1() + "  ("
                             + CardText::twoDigits(issueCount) + ')');
    case 1:
        return printLine(1, 0x1F, "03", ToJohabText(QStringLiteral("회원이름:") + name));
    case 2:
        return printLine(2, 0x1E, "04", ToJohabText(title));
    case 3:
        return printLine(3, 0x1E, "03", QByteArray(43, '-'));
    default:
        return printLine(4, 0x1E, "03",
                         ToJohabText(QStringLiteral(" 월일       금 액       적 립 시술내역 디자이너")));
    }
}

QByteArray Kb101sProtocol::historyLine(int line, const HistoryEntry& entry)
{
    // A zero amount prints the "사은" mark instead, unless the label is " 카드교체".
    const QByteArray amount = CardText::showsAmount(entry.amount, entry.label)
        ? CardText::amountColumn(entry.amount, 12)
        : ToJohabText(QStringLiteral("     사은 "));
    return printLine(line, 0x1E, "04",
                     entry.date.toLatin1() + amount + CardText::amountColumn(entry.point, 12)
                         + ToJohabText(entry.label + CardText::designerColumn(entry.designer)));
}

QString Kb101sProtocol::errorMessage(const QString& code)
{
    static const QHash<QString, QString> messages{
        {"00", QStringLiteral("명령 선두 문자(C)가 틀렸습니다.")},
        {"01", QStringLiteral("미 정의 명령을 사용하였습니다.")},
        {"02", QStringLiteral("미 정의 파라미터를 사용하였습니다.")},
        {"03", QStringLiteral("장비내 카드가 없는 상태에서 명령 실행")},
        {"10", QStringLiteral("트랙에 자기 데이터가 없습니다.")},
        {"11", QStringLiteral("자기 데이터 기록 이상")},
        {"12", QStringLiteral("자기 테이터의 손상 또는 읽기 이상")},
        {"13", QStringLiteral("엔코딩 테이터의 손상 또는 읽기 이상")},
        {"14", QStringLiteral("자기 데이터 읽기 이상")},
        {"15", QStringLiteral("쓰기 데이터 길이 이상(30 byte 가 아닐 경우)")},
        {"20", QStringLiteral("인쇄 데이터 많음(52 byte 초과)")},
        {"21", QStringLiteral("인쇄 행 번호 지정 이상")},
        {"22", QStringLiteral("인쇄 X_Position 지정 이상")},
        {"23", QStringLiteral("인쇄 바이트 크기 지정 이상 ")},
    };
    // An unknown code yields an empty message.
    return messages.value(code);
}

QString Kb101sProtocol::timeoutMessage()
{
    return CardText::terminalTimeoutMessage();
}

void Kb101sProtocol::send(const QByteArray& text, bool traced, bool awaitReply)
{
    const QByteArray bytes = frame(text);
    if (traced) {
        m_context.LastFrame = bytes;
        m_host.trace(CardTrace::describe(bytes));
    }
    m_host.send(bytes);
    // 0 starts counting ticks toward a timeout; -1 means no reply is awaited.
    m_waitTicks = awaitReply ? 0 : -1;
}

void Kb101sProtocol::start()
{
    m_context.CardState = WaitingForCard;
    // The start frame goes straight to the host: it is not traced and no timeout is counted for
    // it.
    m_host.send(startFrame());
}

void Kb101sProtocol::eject()
{
    m_context.ReadBuffer.clear();
    m_context.CardState = GivingBack;
    send("C20");
}

void Kb101sProtocol::resume()
{
    m_context.ReadBuffer.clear();
    // With a card already accepted, resume only clears the read buffer.
    if (m_context.CardPresent)
        return;
    m_context.CardState = WaitingForCard;
    send("C14", true, false);
}

void Kb101sProtocol::close()
{
    // The closing frame awaits no reply, since the port closes right after.
    m_host.send(frame("C70"));
    m_waitTicks = -1;
}

void Kb101sProtocol::giveBack(bool traced)
{
    m_context.CardPresent = false;
    m_context.CardState = GivingBack;
    send("C20", traced);
}

void Kb101sProtocol::tick()
{
    // The count starts at 0 after a send that awaits a reply, and the timeout fires when it
    // reaches replyTimeoutTicks; -1 skips counting.
    if (m_waitTicks < 0 || ++m_waitTicks < replyTimeoutTicks)
        return;
    timeout();
}

void Kb101sProtocol::timeout()
{
    m_waitTicks = -1;
    m_host.trace(QStringLiteral("응답 없음: ") + CardTrace::describe(m_context.LastFrame));
    // After a timeout, the protocol goes back to waiting for a card and drops any partial frame.
    m_context.CardState = WaitingForCard;
    m_context.RxFrame.clear();
    m_context.FrameOpen = true;
    m_host.showMessage(m_issue.failed(timeoutMessage()));
}

void Kb101sProtocol::pauseElapsed()
{
    // Acts only while a pause started by this protocol is pending, so a stray elapse does nothing.
    if (!m_pauseRunning)
        return;
    m_pauseRunning = false;
    m_context.CardState = WaitingForCard;
    send("C14", true, false);
}

void Kb101sProtocol::receive(const QByteArray& bytes)
{
    for (const char byte : bytes)
        acceptByte(byte);
}

void Kb101sProtocol::acceptByte(char byte)
{
    CardContext& c = m_context;
    // An STX always restarts the frame, discarding any partial one.
    if (byte == STX) {
        c.RxFrame = QByteArray(1, byte);
        c.FrameOpen = true;
        return;
    }
    if (c.RxFrame.isEmpty())
        return; // between frames
    c.RxFrame += byte;
    if (byte == ETX) {
        c.FrameOpen = false;
        handleFrame();
    } else if (c.RxFrame.size() > maxFrameBytes) {
        m_host.trace(QStringLiteral("버림: ") + CardTrace::describe(c.RxFrame));
        c.RxFrame.clear();
    }
}

void Kb101sProtocol::handleFrame()
{
    CardContext& c = m_context;
    m_host.trace(CardTrace::describe(c.RxFrame));
    c.FrameOpen = true;
    // The byte after STX gives the reply kind. Only 'N' and 'P' stop the timeout; other kinds
    // leave it running.
    const char kind = c.RxFrame.size() > 1 ? c.RxFrame.at(1) : '\0';
    if (kind == 'N' || kind == 'P')
        m_waitTicks = -1;
    if (kind == 'N')
        negativeReply();
    else if (kind == 'P')
        positiveReply();
    // Clearing the frame makes the next bytes wait for a new STX.
    c.RxFrame.clear();
}

void Kb101sProtocol::negativeReply()
{
    CardContext& c = m_context;
    // The error code is bytes 4 and 5 of the frame, the two characters after the kind and the two
    // following bytes.
    const QString code = QString::fromLatin1(c.RxFrame.mid(4, 2));
    m_host.showMessage(m_issue.failed(errorMessage(code)));
    // While a card is being read or given back, the state stays GivingBack, so the positive answer
    // to "C20" frees the terminal. In any other state, that answer goes to waitingForCard.
    const int state
        = c.CardState == WaitingForCard || c.CardState == GivingBack ? GivingBack : WaitingForCard;
    send("C20", false);
    c.CardState = state;
}

void Kb101sProtocol::positiveReply()
{
    switch (m_context.CardState) {
    case WaitingForCard:
        waitingForCard();
        break;
    case CardRead:
        judgeReadCard();
        break;
    case Issuing:
    case WritingKnown:
        printStep();
        break;
    case GivingBack:
        // Card is out: after the pause, pauseElapsed sends "C14" to take cards in again.
        m_context.CardPresent = false;
        m_pauseRunning = true;
        m_host.startPause(pauseMs);
        break;
    default:
        break;
    }
}

void Kb101sProtocol::waitingForCard()
{
    CardContext& c = m_context;
    const QByteArray& reply = c.RxFrame;
    // The exact reply "P6100" is answered with "C61".
    if (reply == frame("P6100")) {
        send("C61");
        return;
    }
    // The status is the four characters after STX and the kind byte.
    const QByteArray status = reply.mid(2, 4);
    if (status == "3000" || status == "6002") {
        // A "3000" or "6002" reply carrying data keeps the 10 track bytes that start at offset 6.
        // A bare "P6002" means a blank card, accepted at once.
        if (reply != frame("P6002")) {
            c.ReadBuffer = reply.mid(6, 10);
            c.NewCard = false;
        } else {
            c.ReadBuffer.clear();
            c.NewCard = true;
            c.CardPresent = true;
            c.CardLine = firstHistoryLine;
        }
        c.CardState = CardRead;
        // The positive answer to "C10" runs judgeReadCard.
        send("C10");
    } else if (status == "1402") {
        m_pauseRunning = true;
        m_host.startPause(pauseMs);
    }
}

void Kb101sProtocol::judgeReadCard()
{
    CardContext& c = m_context;
    // A blank card was already accepted in waitingForCard and needs no check.
    if (c.NewCard)
        return;
    // ReadBuffer: "1", the number (2-6), the issue count (7-8), the last printed line (9-10).
    const QByteArray track = c.ReadBuffer;
    c.ReadBuffer.clear();
    bool countOk = false;
    bool lineOk = false;
    const int issueCount = track.mid(6, 2).toInt(&countOk);
    const int lastLine = track.mid(8, 2).toInt(&lineOk);
    if (track.size() < 10 || !countOk || !lineOk) {
        giveBack(false);
        m_host.showMessage(QStringLiteral("카드의 자료를 읽을 수 없습니다."));
        return;
    }
    c.CardNumber = QString::fromLatin1(track.mid(1, 5));
    c.CardIssueCount = issueCount;
    c.CardLine = lastLine + 1;
    const std::optional<int> customerIssueCount = m_host.customerRead(c.CardNumber);
    if (!customerIssueCount) {
        giveBack(false);
        m_host.showMessage(QStringLiteral("고객이 등록되어 있지 않은 카드입니다."));
    } else if (c.CardLine >= fullLine) {
        giveBack(false);
        m_host.showMessage(QStringLiteral("새로운 카드를 삽입 하세요."));
    } else if (c.CardIssueCount < *customerIssueCount) {
        giveBack(false);
        m_host.showMessage(QStringLiteral("재 발급되어 사용이 중지된 카드입니다."));
    } else {
        c.CardPresent = true;
        // Only an operation stored after the card was accepted is written to it.
        m_host.clearPosted();
    }
}

void Kb101sProtocol::printStep()
{
    CardContext& c = m_context;
    const int historyStep = c.CardState == Issuing ? 6 : 1;
    const int step = c.PrintStep++;
    if (c.CardState == Issuing && step == 1)
        m_issue.written(); // the "C40" with the raised count was answered
    if (c.CardState == Issuing && step >= 1 && step <= 5) {
        send(headerLine(step - 1, m_write.customer.Gono, c.CardIssueCount, m_write.customer.Name,
                        m_write.title));
    } else if (step == historyStep) {
        // HistoryDate records the date of the line that is being printed.
        c.HistoryDate = m_write.history.date;
        send(historyLine(c.CardLine, m_write.history));
    } else if (step == historyStep + 1) {
        c.ReadBuffer.clear();
        c.CardState = GivingBack;
        send("C20");
    }
}

void Kb101sProtocol::writeAfterOperation(const CardWrite& write)
{
    CardContext& c = m_context;
    // Without an accepted card, there is nothing to write.
    if (!c.CardPresent)
        return;
    m_host.clearPosted();
    // A cancelled operation gives the card back unwritten.
    if (!write.posted) {
        c.NewCard = false;
        giveBack(true);
        return;
    }
    m_write = write;
    // Clearing CardPresent keeps a second hand-over from starting while this card is being
    // printed.
    c.CardPresent = false;
    c.PrintStep = 1;
    if (c.NewCard) {
        c.NewCard = false;
        // The count is raised before writing, so the card carries the new count. If raising fails,
        // the card goes back.
        const Result<int> raised = m_issue.raise(write.customer.No);
        if (!raised) {
            giveBack(true);
            m_host.showMessage(raised.error());
            return;
        }
        c.CardState = Issuing;
        c.CardLine = firstHistoryLine;
        c.CardNumber = write.customer.Gono;
        c.CardIssueCount = *raised;
        send("C40" + trackData(c.CardNumber, c.CardIssueCount, c.CardLine));
    } else if (c.CardNumber != write.customer.Gono) {
        m_host.showMessage(QStringLiteral("카드번호가 다릅니다."));
        giveBack(true);
    } else {
        c.CardState = WritingKnown;
        send("C40" + trackData(c.CardNumber, c.CardIssueCount, c.CardLine));
    }
}
