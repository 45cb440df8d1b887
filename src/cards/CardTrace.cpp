/*
 * Renders frame bytes for the trace. Runs of printable bytes are decoded as CP949 text, control
 * bytes get names or hex, and the byte after ETX is always shown in hex.
 */
#include "CardTrace.h"

#include "common/Cp949.h"

namespace {

QString controlName(uchar byte)
{
    switch (byte) {
    case 0x02:
        return QStringLiteral("<STX>");
    case 0x03:
        return QStringLiteral("<ETX>");
    case 0x05:
        return QStringLiteral("<ENQ>");
    case 0x06:
        return QStringLiteral("<ACK>");
    case 0x0D:
        return QStringLiteral("<CR>");
    case 0x0F:
        return QStringLiteral("<SI>");
    case 0x15:
        return QStringLiteral("<NAK>");
    default:
        return QStringLiteral("<%1>").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
}

} // namespace

QString CardTrace::describe(const QByteArray& bytes)
{
    QString out;
    QByteArray text;
    bool afterEtx = false;
    for (const char c : bytes) {
        const auto byte = static_cast<uchar>(c);
        // Printable bytes are collected and decoded as one run, so multibyte characters stay
        // whole.
        if (byte >= 0x20 && byte != 0x7F && !afterEtx) {
            text += c;
            continue;
        }
        out += Cp949::decode(text);
        text.clear();
        out += afterEtx ? QStringLiteral("<%1>").arg(byte, 2, 16, QLatin1Char('0')).toUpper()
                        : controlName(byte);
        // Only the single byte right after ETX is forced to hex. If that byte is itself ETX, it
        // does not start a new forced byte.
        afterEtx = byte == 0x03 && !afterEtx;
    }
    return out + Cp949::decode(text);
}
