/*
 * Drives the TP3700 card printer through its driver: it sends start-up settings and checks, issues
 * new cards, prints history lines, ejects, and reacts to the replies. The driver's send callback
 * goes straight to the host, while each decoded reply is queued on the host and handled later in
 * handle. m_waitTicks times the wait for an answer: -1 when nothing is awaited, 0 when a command
 * expecting a reply is sent, counted up in tick, and reset to -1 by the replies that end the wait.
 * A blank card leads to IssueCard, whose completion prints the history line unless only an issue
 * was wanted. An issued card is checked against the customer's issue count, and the later write
 * step prints its next line.
 */
#include "Tp3700Protocol.h"

#include "CardTerminalHost.h"
#include "CardText.h"
#include "common/Clock.h"
#include "common/Cp949.h"
#include "common/Johab.h"
#include "data/DisplayText.h"

namespace {

quint32 pointSum(double point)
{
    // Negative points are sent as 0 and others are rounded to the nearest whole number, so 1234.6
    // becomes 1235.
    return point < 0 ? 0u : quint32(qRound64(point));
}

QString paddedLeft(const QString& text, int width)
{
    return text.rightJustified(width, QLatin1Char(' '));
}

} // namespace

// Replies are not handled inside the receive call: each one is queued on the host and handled
// afterwards, one at a time.
Tp3700Protocol::Tp3700Protocol(CardContext& context, CardTerminalHost& host, QString sellerTel,
                               QByteArray password)
    : m_context(context)
    , m_host(host)
    , m_sellerTel(std::move(sellerTel))
    , m_password(std::move(password))
    , m_driver([this](const QByteArray& bytes) { m_host.send(bytes); },
               [this](const Tp3700Reply& reply) { m_host.queue([this, reply] { handle(reply); }); })
    , m_issue(host)
{
}

QString Tp3700Protocol::timeoutMessage()
{
    return QStringLiteral("카드 발급기가 응답하지 않습니다.\r발급기의 전원과 연결을 확인하세요.");
}

QString Tp3700Protocol::historyText(const HistoryEntry& entry)
{
    // The line starts with a space and the date. Entries whose amount is shown get the amount and
    // the balance, each right-aligned in eight columns. Other entries get a fixed word in place of
    // the amount, before the balance.
    QString text = QLatin1Char(' ') + entry.date;
    const QString balance = paddedLeft(FormatNumber(entry.point, DisplayFormat::Money), 8);
    if (CardText::showsAmount(entry.amount, entry.label))
        text += QStringLiteral("   ") + paddedLeft(FormatNumber(entry.amount, DisplayFormat::Money), 8)
            + QStringLiteral("   ") + balance;
    else
        text += QStringLiteral("     서비스   ") + balance;
    // The label is followed by two spaces below 8 CP949 bytes, one at exactly 8 and none above, so
    // a 4-byte label gets two spaces and a 10-byte label none; the designer column comes after.
    const int labelBytes = Cp949::byteLength(entry.label);
    text += entry.label
        + (labelBytes < 8        ? QStringLiteral("  ")
               : labelBytes == 8 ? QStringLiteral(" ")
                                 : QString());
    return text + CardText::designerColumn(entry.designer);
}

std::array<QString, 6> Tp3700Protocol::headerLines(const QString& number, int issueCount, const QString& name,
                                                   const QString& title)
{
    // Six lines: the number with the issue count, the name, the title, a rule of 49 '=', the
    // column headings and the rule again; the driver's headerBlock places them at 50-byte steps.
    const QString rule(49, QLatin1Char('='));
    return {QStringLiteral("회원번호: ") + number + QString(23, QLatin1Char(' ')) + QStringLiteral("( ")
                + QString::number(issueCount) + QStringLiteral(" )"),
            QStringLiteral("회원성명: ") + name,
            title,
            rule,
            QStringLiteral(" 월 일     금 액     적 립  시술내역  디자이너"),
            rule};
}

void Tp3700Protocol::traced(const char* operation, int status)
{
    // Each trace is the operation name followed by the driver's status text, for example
    // "SetInitial-> OK!!".
    m_host.trace(QLatin1String(operation) + Tp3700Driver::statusText(status));
}

void Tp3700Protocol::setInitial()
{
    Tp3700Settings settings;
    // Only the time and password are set; identifier type, print mode and download ID keep the
    // record defaults of 0, 1 and 1.
    settings.setTime = Clock::now();
    settings.password = m_password;
    traced("SetInitial", m_driver.SetInitial(settings));
}

void Tp3700Protocol::start()
{
    // The port open is traced as Ok without a driver call; the settings go out before the terminal
    // check.
    traced("PortOpen", Tp3700Driver::Ok);
    setInitial();
    checkTerminal();
}

void Tp3700Protocol::checkTerminal()
{
    traced("CheckTerminal", m_driver.CheckTerminal());
    // The wait starts whatever status CheckTerminal returned.
    m_waitTicks = 0;
}

void Tp3700Protocol::eject()
{
    // Clearing the print record before ejecting leaves no line number or sum from an earlier print
    // behind.
    m_driver.clearPrintRecord();
    traced("Eject", m_driver.Eject());
}

void Tp3700Protocol::close()
{
    traced("PortClose", Tp3700Driver::Ok);
    // -1 stops tick from timing out after the close.
    m_waitTicks = -1;
}

void Tp3700Protocol::tick()
{
    // Nothing happens while idle (-1). Otherwise the count grows each tick, the timeout fires on
    // the tenth, and the count returns to -1 so it fires only once.
    if (m_waitTicks < 0 || ++m_waitTicks < replyTimeoutTicks)
        return;
    m_waitTicks = -1;
    m_host.trace(QStringLiteral("응답 없음"));
    m_host.showMessage(m_issue.failed(timeoutMessage()));
}

void Tp3700Protocol::pauseElapsed()
{
    // The flag is set by an Identity reply, which also starts a pause of displayPauseMs (100 ms);
    // the display is written once that pause ends, and only once per reply.
    if (!m_displayPending)
        return;
    m_displayPending = false;
    traced("ShowLCD",
           m_driver.ShowLCD(ToJohabText(QStringLiteral("  판매자 전화")), ' ' + m_sellerTel.toLatin1()));
}

void Tp3700Protocol::printHistory()
{
    Tp3700Print print;
    // The line number comes from m_card, the card last read or just issued, and the text from the
    // stored write.
    print.lineNo = m_card.lineNo;
    print.pointSum = pointSum(m_write.history.point);
    print.text = historyText(m_write.history);
    m_context.HistoryDate = m_write.history.date;
    const int status = m_driver.PrintCard(1, print);
    traced("PrintCard", status);
    // Only a print that was sent starts the reply wait; refusals are already traced.
    if (status == Tp3700Driver::Ok)
        m_waitTicks = 0;
}

void Tp3700Protocol::writeAfterOperation(const CardWrite& write)
{
    CardContext& c = m_context;
    // Nothing is done when no card is in the terminal.
    if (!c.CardPresent)
        return;
    // An operation that was not posted clears every card flag and ejects.
    if (!write.posted) {
        c.NewCard = false;
        c.CardPresent = false;
        c.IssueOnly = false;
        m_host.clearPosted();
        eject();
        return;
    }
    // Kept for printHistory, which may run later, when the issue completes.
    m_write = write;
    if (c.NewCard) {
        // A new card first raises the customer's issue count, and the card keeps only its last
        // digit, so a count of 23 gives issue digit 3.
        const Result<int> raised = m_issue.raise(write.customer.No);
        if (!raised) {
            m_host.showMessage(raised.error());
            eject();
        } else {
            c.CardIssueCount = *raised;
            c.CardNumber = write.customer.Gono;
            Tp3700Issue issue;
            issue.issueDigit = *raised % 10;
            // Gono is sent as a number; text that is not digits becomes 0 through QString::toUInt.
            issue.customerId = write.customer.Gono.toUInt();
            issue.pointSum = pointSum(write.customer.Point);
            issue.lines = headerLines(write.customer.Gono, *raised, write.customer.Name, write.title);
            const int status = m_driver.IssueCard(issue);
            traced("IssueCard", status);
            // A refused issue abandons the pending issue and shows its message.
            if (status == Tp3700Driver::Ok)
                m_waitTicks = 0;
            else
                m_host.showMessage(m_issue.abandon()); // nothing was sent
        }
    } else if (c.CardNumber != write.customer.Gono) {
        // A card already known must carry the customer number of the operation, or it is ejected.
        m_host.showMessage(QStringLiteral("카드번호가 다릅니다."));
        eject();
    } else {
        // A matching card gets its next history line printed at once.
        printHistory();
    }
    // These flags are cleared in every branch, even while an issue or print is still under way;
    // the replies work from m_card and m_write.
    c.CardPresent = false;
    c.NewCard = false;
    m_host.clearPosted();
}

bool Tp3700Protocol::identifierMatches()
{
    CardContext& c = m_context;
    // Only download ID 1 is accepted; any other terminal ID is reported, and the card is ejected
    // with every card flag cleared.
    if (c.TerminalDownloadId == 1)
        return true;
    m_host.showMessage(QStringLiteral("단말기 ID[%1] 와 설정된 ID[1]가 다릅니다.").arg(c.TerminalDownloadId));
    eject();
    c.CardPresent = false;
    c.NewCard = false;
    c.IssueOnly = false;
    m_host.clearPosted();
    return false;
}

void Tp3700Protocol::acceptIssuedCard(const Tp3700Reply& reply)
{
    CardContext& c = m_context;
    m_host.trace(QStringLiteral("ISSUED CARD IN"));
    m_host.trace(QStringLiteral("        CARD TYPE = %1").arg(reply.card.cardType));
    m_host.trace(QStringLiteral("        ISSUE CNT = %1").arg(reply.card.issueDigit));
    m_host.trace(QStringLiteral("        CUST ID = %1").arg(reply.card.customerId));
    m_host.trace(QStringLiteral("        LINE NO = %1").arg(reply.card.lineNo));
    m_host.trace(QStringLiteral("        SUM = %1").arg(reply.card.pointSum));
    m_card = reply.card;
    if (!identifierMatches())
        return;
    m_host.raiseWindow();
    c.CardPresent = true;
    c.NewCard = false;
    m_host.clearPosted();
    // The customer ID becomes a zero-padded number of at least five digits, so 42 gives "00042".
    c.CardNumber = QStringLiteral("%1").arg(reply.card.customerId, 5, 10, QLatin1Char('0'));
    // customerRead gives the customer's issue count, or nothing when the number is not found.
    const std::optional<int> issueCount = m_host.customerRead(c.CardNumber);
    if (!issueCount) {
        m_host.showMessage(QStringLiteral("고객번호[%1]을 찾을 수 없습니다.").arg(c.CardNumber));
        c.CardPresent = false;
        eject();
    } else if (*issueCount % 10 != reply.card.issueDigit) {
        m_host.showMessage(QStringLiteral("재 발급되어 사용이 중지된 카드입니다."));
        c.CardPresent = false;
        eject();
    }
}

void Tp3700Protocol::handle(const Tp3700Reply& reply)
{
    CardContext& c = m_context;
    switch (reply.kind) {
    case Tp3700Reply::Error:
        // An error ends the wait, shows the driver's message through the pending issue and sounds
        // the buzzer twice.
        m_waitTicks = -1;
        m_host.showMessage(m_issue.failed(Tp3700Driver::errorMessage(reply.letter)));
        traced("Buzzer", m_driver.Buzzer(2));
        break;
    case Tp3700Reply::NoLineLeft:
        m_card = reply.card;
        m_host.trace(QStringLiteral("    Card Type: %1").arg(reply.card.cardType));
        m_host.trace(QStringLiteral("    Issue Cnt: %1").arg(reply.card.issueDigit));
        m_host.trace(QStringLiteral("    Cust ID  : %1").arg(reply.card.customerId));
        m_host.trace(QStringLiteral("    Line NO  : %1").arg(reply.card.lineNo));
        m_host.trace(QStringLiteral("    SUM      : %1").arg(reply.card.pointSum));
        m_host.showMessage(QStringLiteral("인쇄할 라인이 없습니다. 새 카드로 교체하세요"));
        eject();
        break;
    case Tp3700Reply::Identity: {
        m_waitTicks = -1;
        // The five-digit identity splits into a two-digit terminal ID and a three-digit download
        // ID, so 1001 gives "01001", terminal "01" and download ID 1.
        const QString digits = QStringLiteral("%1").arg(reply.value, 5, 10, QLatin1Char('0'));
        c.TerminalDownloadId = digits.right(3).toInt();
        m_host.trace(
            QStringLiteral("USER ID: TERMINAL ID(%1), DOWNLOAD ID(%2)").arg(digits.left(2), digits.right(3)));
        m_displayPending = true;
        m_host.startPause(displayPauseMs);
        break;
    }
    case Tp3700Reply::BlankCard:
        m_host.trace(QStringLiteral("NEW CARD IN"));
        // A blank card is taken for issuing only from download ID 1.
        if (identifierMatches()) {
            c.NewCard = true;
            c.CardPresent = true;
            m_host.raiseWindow();
        }
        break;
    case Tp3700Reply::Status:
        m_host.trace(reply.letter == 'W'       ? QStringLiteral("STATUS: COMPLETE")
                         : reply.letter == 'X' ? QStringLiteral("STATUS: CAN NOT RECEIVE COMMAND")
                                               : QStringLiteral("STATUS: ") + QLatin1Char(reply.letter));
        break;
    case Tp3700Reply::Input:
        m_host.trace(QStringLiteral("INPUT VALUE: %1Bytes(%2)").arg(reply.value).arg(m_driver.inputValue()));
        break;
    case Tp3700Reply::IssuedCard:
        acceptIssuedCard(reply);
        break;
    case Tp3700Reply::NeedsDownload:
        m_host.trace(QStringLiteral("TERMINAL NEED DOWNLOAD DATA"));
        // A terminal asking for download data is sent the settings again.
        setInitial();
        break;
    case Tp3700Reply::IssueComplete: {
        m_waitTicks = -1;
        m_host.trace(QStringLiteral("CARD ISSUED COMPLETE"));
        m_issue.written();
        const Tp3700Issue& issue = m_driver.issueRecord();
        m_card = {issue.cardType, issue.issueDigit, issue.customerId, 6, issue.pointSum};
        // An issue-only request ends with an eject; otherwise the history line follows on the new
        // card.
        if (c.IssueOnly) {
            c.NewCard = false;
            c.CardPresent = false;
            c.IssueOnly = false;
            m_host.clearPosted();
            eject();
        } else {
            c.IssueOnly = false;
            printHistory();
        }
        break;
    }
    case Tp3700Reply::PrintComplete:
        m_waitTicks = -1;
        m_host.trace(QStringLiteral("NORMAL CARD PRINT COMPLETE"));
        // The printed line and sum are kept as the card's current data before it is ejected.
        m_card.lineNo = m_driver.printRecord().lineNo;
        m_card.pointSum = m_driver.printRecord().pointSum;
        eject();
        break;
    }
}
