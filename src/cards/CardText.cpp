/*
 * Builds the fixed-width fields and frames that the terminal protocols send. Numbers are padded,
 * Korean widths are counted in CP949 bytes, and each frame ends with an exclusive-or check byte.
 */
#include "CardText.h"

#include "common/Cp949.h"
#include "data/DisplayText.h"

QByteArray CardText::zeroPadded(double value, int width)
{
    const qint64 rounded = qRound64(value);
    QByteArray digits = QByteArray::number(qAbs(rounded)).rightJustified(width, '0');
    // For example, -5.6 rounds to -6, width 2 gives "06", and the result is "-06".
    return rounded < 0 ? '-' + digits : digits;
}

QByteArray CardText::twoDigits(int value)
{
    return zeroPadded(value, 2);
}

QByteArray CardText::amountColumn(double value, int width)
{
    return FormatNumber(value, DisplayFormat::Money).toLatin1().rightJustified(width, ' ');
}

QString CardText::designerColumn(const QString& designer)
{
    // For example, three Hangul syllables take 6 bytes and get two blanks in front.
    const int bytes = Cp949::byteLength(designer);
    if (bytes >= 10)
        return Cp949::truncated(designer, 10);
    if (bytes >= 8)
        return QLatin1Char(' ') + designer;
    if (bytes >= 6)
        return QStringLiteral("  ") + designer;
    return QString(6 - bytes, QLatin1Char(' ')) + designer;
}

bool CardText::showsAmount(double amount, const QString& label)
{
    return amount != 0 || label == QStringLiteral(" 카드교체");
}

QByteArray CardText::checkedFrame(const QByteArray& body)
{
    const QByteArray checked = body + char(0x03);
    // The check covers the body and ETX, but not STX.
    char check = 0;
    for (const char c : checked)
        check = char(check ^ c);
    return char(0x02) + checked + check;
}

QString CardText::terminalTimeoutMessage()
{
    return QStringLiteral("카드 단말기가 응답하지 않습니다.\r단말기의 전원과 연결을 확인하세요.");
}
