/*
 * Builds TP3700 command frames from records stored by the public operations, and parses the
 * terminal's byte stream back into replies. Each operation stores its parameters in a member and
 * calls command. command checks ranges, returns a status code and, only on Ok, hands the framed
 * body to the send callback. receive feeds bytes one at a time into acceptByte, which gathers a
 * frame, acknowledges it and passes its body to decode. decode and decodeCard turn bodies into
 * Tp3700Reply values for the post callback, and m_lastCommand, set when an issue or print is sent,
 * decides what a later 'W' status means.
 */
#include "Tp3700Driver.h"

#include "common/Cp949.h"
#include "common/Johab.h"

#include <QHash>

namespace {

QByteArray digits(quint64 value, int width)
{
    // Zero-pads the decimal form on the left, so digits(42, 3) is "042"; a value with more digits
    // than width is returned whole, since rightJustified does not cut without its truncate flag.
    return QByteArray::number(value).rightJustified(width, '0');
}

} // namespace

Tp3700Driver::Tp3700Driver(std::function<void(const QByteArray&)> send,
                           std::function<void(const Tp3700Reply&)> post)
    : m_send(std::move(send))
    , m_post(std::move(post))
{
    // Print mode 0 is neither 1 nor 2, so every print command returns NotInitialised until
    // SetInitial succeeds with a valid mode.
    m_settings.printMode = 0;
}

QByteArray Tp3700Driver::frame(const QByteArray& body)
{
    const QByteArray bytes = STX + body + ETX;
    // The check is the exclusive-or of every byte from STX through ETX; for body "O" it is 0x02 ^
    // 0x4F ^ 0x03 = 0x4E, appended as the last byte.
    char check = 0;
    for (const char c : bytes)
        check = char(check ^ c);
    return bytes + check;
}

QString Tp3700Driver::statusText(int code)
{
    static const QHash<int, QString> texts{
        {Ok, QStringLiteral("-> OK!!")},
        {Failed, QStringLiteral("-> FAILED!!")},
        {NotInitialised, QStringLiteral("-> NOT INITIALIZE")},
        {CustomerIdRange, QStringLiteral("-> CUSTOMER ID RANGE( 7 or 9 )")},
        {DownloadIdRange, QStringLiteral("-> DOWNLOADID RANGE( 1 ~ 999 )")},
        {BuzzerRange, QStringLiteral("-> BUZZER RANGE( 1 ~ 9 )")},
        {SumRange, QStringLiteral("-> SUM RANGE( 0 ~ 99999999 )")},
        {ReadDataSize, QStringLiteral("-> READ DATA SIZE")},
        {UnknownCardType, QStringLiteral("-> UNKNOWN CARDTYPE")},
        {MarkCard, QStringLiteral("-> RESERVED FOR USE CARDTYPE( MARK CARD )")},
        {NoUseCommand, QStringLiteral("-> NO USE COMMAND")},
        {PrintLineNo, QStringLiteral("-> PRINT LINE NO ERROR")},
        {PortRange, QStringLiteral("-> PORT RANGE( 1 ~ )")},
    };
    // Codes without an entry come back as the arrow followed by the character whose code point is
    // the number.
    return texts.value(code, QStringLiteral("-> ") + QChar(code));
}

QString Tp3700Driver::errorMessage(char letter)
{
    static const QHash<char, QString> messages{
        {'F', QStringLiteral("ERROR: 데이터 길이 오류")},
        {'G', QStringLiteral("ERROR: 알수없는 카드종류")},
        {'a', QStringLiteral("ERROR: 카드 데이터 체크섬 오류")},
        {'b', QStringLiteral("ERROR: 프린트 오류")},
        {'c', QStringLiteral("ERROR: 다운로드 데이터 저장 오류")},
        {'d', QStringLiteral("ERROR: 카드 걸림")},
        {'e', QStringLiteral("ERROR: RTC 시간손상")},
        {'f', QStringLiteral("ERROR: WRONG TEMPERATURE[이상 기온]")},
        {'g', QStringLiteral("ERROR: 카드 데이터 오류, 데이터 없음")},
        {'h', QStringLiteral("ERROR: 카드의 사용자 코드 틀림")},
        {'i', QStringLiteral("ERROR: 통신명령어 오류(알수 없는 명령)")},
        {'j', QStringLiteral("ERROR: 자기 데이타 기록 오류")},
        {'k', QStringLiteral("ERROR: 발행 오류")},
        {'l', QStringLiteral("ERROR: 프린트라인 오류")},
        {'m', QStringLiteral("ERROR: 카드없음")},
        {'q', QStringLiteral("ERROR: 마크번호 오류(97 초과)")},
        {'v', QStringLiteral("ERROR: 비밀번호 틀림")},
    };
    // Letters not in the table give "ERROR: " followed by the letter itself.
    return messages.value(letter, QStringLiteral("ERROR: ") + QLatin1Char(letter));
}

QByteArray Tp3700Driver::fitted(const QByteArray& cp949, int width)
{
    // Text that fits is padded with spaces to exactly width bytes.
    if (cp949.size() <= width)
        return cp949 + QByteArray(width - cp949.size(), ' ');
    // Where does the character at the width start?
    int i = 0;
    // Steps over whole characters, treating a byte from 0x81 up as the lead of a two-byte CP949
    // character, until the position reaches width - 1 or one past it.
    while (i < width - 1)
        i += uchar(cp949.at(i)) >= 0x81 ? 2 : 1;
    // A lead byte on the last column would lose its trail byte, so the text is cut one byte early
    // and ends in '>'; with width 25 and a two-byte character starting at byte 24, the result is
    // 24 bytes plus '>'. If i passed width - 1, the last character ended exactly at width and
    // width bytes are kept.
    const bool leadAtWidth = i == width - 1 && uchar(cp949.at(i)) >= 0x81;
    return leadAtWidth ? cp949.left(width - 1) + '>' : cp949.left(width);
}

QByteArray Tp3700Driver::headerBlock(const std::array<QString, 6>& lines)
{
    QByteArray block;
    for (int i = 0; i < 6; ++i) {
        // Each line is encoded and then padded so the next one starts at the next multiple of 50;
        // a first line of 12 bytes gets 38 spaces, leaving the block at 50.
        block += Cp949::encode(Cp949::truncated(lines.at(i), 50));
        block += QByteArray(50 * (i + 1) - block.size(), ' ');
    }
    return block;
}

int Tp3700Driver::SetInitial(const Tp3700Settings& settings)
{
    // command reads the new settings from m_settings to check and send them; on any non-Ok status
    // the previous ones are restored, so a refused SetInitial leaves the driver as it was.
    const Tp3700Settings previous = m_settings;
    m_settings = settings;
    const int status = command('S');
    if (status != Ok)
        m_settings = previous;
    else
        m_initialised = true;
    return status;
}

int Tp3700Driver::Buzzer(int count)
{
    // The count is range-checked (1 to 9) by command, not here, and stays stored even when
    // refused.
    m_buzzer = count;
    return command('F');
}

int Tp3700Driver::IssueCard(const Tp3700Issue& issue)
{
    m_issue = issue;
    return command('I');
}

int Tp3700Driver::PrintCard(int kind, const Tp3700Print& print)
{
    // Kind 3 is refused with MarkCard and any kind other than 1 with Failed, before the stored
    // print record is replaced.
    if (kind == 3)
        return MarkCard;
    if (kind != 1)
        return Failed;
    m_print = print;
    return command('P');
}

int Tp3700Driver::ShowLCD(const QByteArray& first, const QByteArray& second)
{
    const QByteArray a = first.left(15);
    const QByteArray b = second.left(15);
    // Each half is cut to 15 bytes and padded to 15, giving a 30-byte display body; the cut is by
    // bytes, so a two-byte character can be split at byte 15.
    m_display = a + QByteArray(15 - a.size(), ' ') + b + QByteArray(15 - b.size(), ' ');
    return command('C');
}

int Tp3700Driver::command(char letter)
{
    // Every frame body starts with the command letter.
    QByteArray body(1, letter);
    switch (letter) {
    // ACK and SI go out bare, as one unframed byte.
    case ACK:
    case SI:
        m_send(QByteArray(1, letter));
        return Ok;
    case 'A':
    case 'B':
    case 'R':
    case 'T':
        return NoUseCommand;
    case 'M':
        // Never sent: a line number below 6 gives PrintLineNo, any other gives MarkCard.
        return m_print.lineNo < 6 ? PrintLineNo : MarkCard;
    case 'I': {
        // Only normal cards (type 1) are issued.
        if (m_issue.cardType != 1)
            return m_issue.cardType == 3 ? MarkCard : UnknownCardType;
        if (m_issue.issueDigit < 0 || m_issue.issueDigit > 9)
            return IssueDigitRange;
        // Identifier type 1 means 9-digit customer IDs and every other type 7, so the ID must be
        // below 10^9 or 10^7.
        const int idWidth = m_settings.identifierType == 1 ? 9 : 7;
        if (m_issue.customerId >= (idWidth == 9 ? 1'000'000'000u : 10'000'000u))
            return CustomerIdRange;
        if (m_issue.pointSum > 99'999'999u)
            return SumRange;
        // After 'I' the body holds '1', the issue digit, the three-digit download ID, the customer
        // ID (only for identifier types 0 and 1), "06", the eight-digit point sum and the 300-byte
        // header block converted to Johab.
        body += '1' + QByteArray::number(m_issue.issueDigit) + digits(m_settings.downloadId, 3);
        if (m_settings.identifierType == 0 || m_settings.identifierType == 1)
            body += digits(m_issue.customerId, idWidth);
        body += "06" + digits(m_issue.pointSum, 8) + ToJohabText(headerBlock(m_issue.lines));
        m_lastCommand = QStringLiteral("ISSUE");
        break;
    }
    case 'P': {
        // Print line numbers start at 6.
        if (m_print.lineNo < 6)
            return PrintLineNo;
        int line = 0;
        int width = 0;
        if (m_settings.printMode == 1) {
            line = m_print.lineNo + 2;
            width = 50;
        } else if (m_settings.printMode == 2) {
            line = m_print.lineNo < 8 ? 8 : m_print.lineNo + 1;
            width = 25;
        } else {
            return NotInitialised;
        }
        if (m_print.pointSum > 99'999'999u)
            return SumRange;
        QByteArray text = fitted(Cp949::encode(m_print.text), width);
        if (width == 25)
            text = line % 2 == 1 ? QByteArray(25, ' ') + text : text + QByteArray(25, ' ');
        body += digits(line, 2) + digits(m_print.pointSum, 8) + ToJohabText(text);
        m_lastCommand = QStringLiteral("NORMALPRINT");
        break;
    }
    case 'S':
        // Checked from the stored settings, which SetInitial replaced just before this call.
        if (m_settings.printMode != 1 && m_settings.printMode != 2)
            return PrintModeRange;
        if (m_settings.downloadId < 1 || m_settings.downloadId > 999)
            return DownloadIdRange;
        // The body is the three-digit download ID, then the set time as yyMMddhhmmss in Latin-1,
        // then the password bytes as given.
        body += digits(m_settings.downloadId, 3)
            + m_settings.setTime.toString(QStringLiteral("yyMMddhhmmss")).toLatin1() + m_settings.password;
        break;
    case 'F':
        if (m_buzzer < 1 || m_buzzer > 9)
            return BuzzerRange;
        body += QByteArray::number(m_buzzer);
        break;
    case 'C':
        body += m_display;
        break;
    // These letters carry no parameters; the body is the letter alone.
    case 'D':
    case 'E':
    case 'H':
    case 'J':
    case 'N':
    case 'O':
    case 'U':
    case 'X':
        break;
    default:
        return NoUseCommand;
    }
    // Reached only by commands that passed their checks.
    m_send(frame(body));
    return Ok;
}

void Tp3700Driver::receive(const QByteArray& bytes)
{
    for (const char byte : bytes)
        acceptByte(byte);
}

void Tp3700Driver::acceptByte(char byte)
{
    // An ACK or SI byte is kept alone as a complete unit, and the next byte discards it, so those
    // bytes never reach decode.
    if (!m_gathered.isEmpty() && (m_gathered.at(0) == ACK || m_gathered.at(0) == SI))
        m_gathered.clear();
    // Bytes outside a frame are skipped until an STX, ACK or SI arrives.
    if (m_gathered.isEmpty() && byte != STX && byte != ACK && byte != SI)
        return; // before a frame
    m_gathered += byte;
    // A gather longer than maxFrameBytes (400) is dropped whole, and the search for STX starts
    // again.
    if (m_gathered.size() > maxFrameBytes) {
        m_gathered.clear();
        return;
    }
    // A frame is complete once it starts with STX, has at least three bytes and its byte before
    // last is ETX; the last byte is the check.
    if (m_gathered.at(0) != STX || m_gathered.size() < 3 || m_gathered.at(m_gathered.size() - 2) != ETX)
        return;
    // The body is everything between STX and ETX, so STX 'o' 'W' ETX check gives "oW".
    const QByteArray body = m_gathered.mid(1, m_gathered.size() - 3);
    m_gathered.clear();
    // Every complete frame is acknowledged before its body is decoded.
    m_send(QByteArray(1, ACK));
    decode(body);
}

void Tp3700Driver::decode(const QByteArray& body)
{
    if (body.isEmpty())
        return;
    const char type = body.at(0);
    const QByteArray data = body.mid(1);
    Tp3700Reply reply;
    switch (type) {
    case 'e':
        m_lastCommand.clear();
        // Only one-letter codes from this set are posted; 'F' and 'G' errors come from decodeCard,
        // and any other letter is dropped after m_lastCommand is cleared.
        if (data.size() == 1 && QByteArray("abcdefghijklmqv").contains(data.at(0))) {
            reply.kind = Tp3700Reply::Error;
            reply.letter = data.at(0);
            m_post(reply);
        }
        break;
    case 'g':
    case 'r':
        decodeCard(type, data);
        break;
    case 'i':
        reply.kind = Tp3700Reply::Identity;
        // The identity is the first five bytes read as a decimal number.
        reply.value = data.left(5).toInt();
        m_post(reply);
        break;
    case 'j':
    case 's':
        // Reply kinds use the type letters as their values, so 'j' and 's' map straight to
        // BlankCard and NeedsDownload.
        reply.kind = Tp3700Reply::Kind(type);
        m_post(reply);
        break;
    case 'o': {
        const char status = data.isEmpty() ? '\0' : data.at(0);
        reply.kind = Tp3700Reply::Status;
        reply.letter = status;
        // 'W' becomes IssueComplete or PrintComplete according to the last command sent, and
        // otherwise stays a plain Status; clearing m_lastCommand makes a second 'W' a plain
        // status.
        if (status == 'W') {
            if (m_lastCommand == QLatin1String("ISSUE"))
                reply.kind = Tp3700Reply::IssueComplete;
            else if (m_lastCommand == QLatin1String("NORMALPRINT"))
                reply.kind = Tp3700Reply::PrintComplete;
            m_lastCommand.clear();
            m_post(reply);
        } else if (status != '\0' && QByteArray("CPQRUVX").contains(status)) {
            m_post(reply);
        }
        break;
    }
    case 'q':
        // Keeps at most 15 bytes with spaces removed, and posts the remaining length as the value.
        m_input = QString::fromLatin1(data.left(15)).remove(QLatin1Char(' '));
        reply.kind = Tp3700Reply::Input;
        reply.value = int(m_input.size());
        m_post(reply);
        break;
    default:
        break;
    }
}

void Tp3700Driver::decodeCard(char type, const QByteArray& data)
{
    Tp3700Reply reply;
    const int idWidth = m_settings.identifierType == 1 ? 9 : 7;
    // A card body is one type byte, one issue digit, five bytes that are not read, the customer
    // ID, two line digits and an eight-digit sum: 17 + idWidth bytes, so 24 for 7-digit IDs.
    if (data.size() != 17 + idWidth) {
        reply.kind = Tp3700Reply::Error;
        reply.letter = 'F';
        m_post(reply);
        // A size or type failure posts error 'F' or 'G' and then ejects the card with 'X'.
        command('X');
        return;
    }
    if (data.at(0) != '1' && data.at(0) != '3') {
        reply.kind = Tp3700Reply::Error;
        reply.letter = 'G';
        m_post(reply);
        command('X');
        return;
    }
    // 'g' and 'r' map to NoLineLeft and IssuedCard.
    reply.kind = Tp3700Reply::Kind(type);
    reply.card.cardType = data.at(0) - '0';
    reply.card.issueDigit = data.mid(1, 1).toInt();
    reply.card.customerId = data.mid(7, idWidth).toUInt();
    // The terminal's line value is stored less 4, so "10" becomes 6.
    reply.card.lineNo = data.mid(7 + idWidth, 2).toInt() - 4;
    reply.card.pointSum = data.mid(9 + idWidth, 8).toUInt();
    m_post(reply);
}
