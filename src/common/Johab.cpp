#include "Johab.h"

#include "Cp949.h"

#include <array>

namespace {

constexpr int SyllableCount = 2350;

// The 2350 Johab codes, computed once from the syllables' letters: the
// index-th KS X 1001 syllable is the Wansung pair (0xB0 + index / 94,
// 0xA1 + index % 94); its Unicode syllable gives the initial (L), medial (V)
// and final (T) letter indices, and the Johab code is
// 1 | L + 2 (5 bits) | medial code (5 bits) | final code (5 bits).
const std::array<quint16, SyllableCount>& johabTable()
{
    static const std::array<quint16, SyllableCount> table = [] {
        // The 5-bit Johab codes of the 21 medial vowels in Unicode order.
        static constexpr quint16 medialCodes[21]
            = {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
        std::array<quint16, SyllableCount> codes{};
        for (int index = 0; index < SyllableCount; ++index) {
            const char pair[2] = {char(0xB0 + index / 94), char(0xA1 + index % 94)};
            const QString syllable = Cp949::decode(QByteArray(pair, 2));
            const int offset = syllable.size() == 1 ? syllable.at(0).unicode() - 0xAC00 : -1;
            Q_ASSERT(offset >= 0 && offset < 11172);
            const int l = offset / 588;
            const int v = (offset % 588) / 28;
            const int t = offset % 28;
            const int finalCode = t == 0 ? 1 : (t <= 16 ? t + 1 : t + 2);
            codes[index] = quint16(0x8000 | ((l + 2) << 10) | (medialCodes[v] << 5) | finalCode);
        }
        return codes;
    }();
    return table;
}

} // namespace

quint16 JohabCodeOfSyllable(int index)
{
    if (index < 0 || index >= SyllableCount)
        return 0;
    return johabTable()[index];
}

QByteArray ToJohabPair(uchar lead, uchar trail)
{
    static const QByteArray blanks("  ");
    if (lead <= 160 && trail <= 160)
        return blanks;
    const int index = lead * 94 + trail - 16705;
    if (index < 0) {
        const char unchanged[2] = {char(lead), char(trail)};
        return QByteArray(unchanged, 2);
    }
    if (index >= SyllableCount)
        return blanks;
    const quint16 code = johabTable()[index];
    const char bytes[2] = {char(code >> 8), char(code & 0xFF)};
    return QByteArray(bytes, 2);
}

QByteArray ToJohabText(const QByteArray& cp949)
{
    QByteArray out;
    out.reserve(cp949.size());
    for (qsizetype i = 0; i < cp949.size(); ++i) {
        const uchar c = uchar(cp949.at(i));
        if (c > 135 && i + 1 < cp949.size()) {
            out.append(ToJohabPair(c, uchar(cp949.at(i + 1))));
            ++i;
        } else {
            out.append(char(c));
        }
    }
    return out;
}

QByteArray ToJohabText(const QString& s)
{
    return ToJohabText(Cp949::encode(s));
}
