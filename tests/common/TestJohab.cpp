/*
 * Tests the conversion of CP949 Hangul into Johab codes. JohabCodeOfSyllable maps a syllable index
 * to a 16-bit code, ToJohabPair converts one lead and trail byte, and ToJohabText walks a whole
 * byte string. The first test compares all 2350 syllables with glibc's iconv and skips when iconv
 * has no JOHAB conversion. The rest pin known codes, the pair rules for bytes outside the syllable
 * block, and how text mixes single bytes, pairs and two-blank replacements.
 */
#include "common/Cp949.h"
#include "common/Johab.h"

#include <QSet>
#include <QTest>
#include <cerrno>
#include <iconv.h>

namespace {

// Each int is truncated to one char, so bytes above 0x7F can be written as plain numbers.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// High byte first, then low byte: 0x8861 gives 88 61.
QByteArray pairOf(quint16 code)
{
    return bytes({code >> 8, code & 0xFF});
}

// The independent oracle: glibc's own CP949 -> JOHAB conversion. Returns an
// empty array when the conversion fails.
QByteArray iconvToJohab(const QByteArray& cp949)
{
    iconv_t cd = iconv_open("JOHAB", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    // Leaves twice the input plus eight bytes of room; the unused tail is cut off after the call.
    QByteArray out(cp949.size() * 2 + 8, '\0');
    char* in = const_cast<char*>(cp949.constData());
    size_t inLeft = size_t(cp949.size());
    char* dst = out.data();
    size_t outLeft = size_t(out.size());
    const size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    // A failed conversion also returns an empty array, which callers treat as no oracle result.
    if (rc == size_t(-1))
        return {};
    // outLeft is the room left over, so truncating by it keeps only the converted bytes.
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

} // namespace

class TestJohab : public QObject
{
    Q_OBJECT

private slots:
    void tableMatchesIconvForAllSyllables();
    void tableIsStrictlyIncreasingAndDistinct();
    void knownCodes_data();
    void knownCodes();
    void pairRules_data();
    void pairRules();
    void toJohabText_data();
    void toJohabText();
    void textOverloadEncodesToCp949First();
};

void TestJohab::tableMatchesIconvForAllSyllables()
{
    // Probes with the first syllable pair; an empty result means iconv cannot open or perform
    // JOHAB here.
    if (iconvToJohab(bytes({0xB0, 0xA1})).isEmpty())
        QSKIP("iconv has no JOHAB conversion on this machine");
    // There are 94 trail bytes per lead byte: index 95 gives lead 0xB0 + 1 = 0xB1 and trail 0xA1 +
    // 1 = 0xA2.
    for (int index = 0; index < 2350; ++index) {
        const QByteArray wansung = bytes({0xB0 + index / 94, 0xA1 + index % 94});
        const QByteArray expected = iconvToJohab(wansung);
        // Every syllable must convert to exactly two bytes, or the iconv oracle itself has failed.
        QVERIFY2(expected.size() == 2, qPrintable(QStringLiteral("index %1").arg(index)));
        const QByteArray actual = ToJohabPair(uchar(wansung[0]), uchar(wansung[1]));
        // Reports the first mismatching index with the decoded syllable and both hex results, then
        // stops the test.
        if (actual != expected) {
            QFAIL(qPrintable(QStringLiteral("index %1 (%2): got %3, iconv gives %4")
                                 .arg(index)
                                 .arg(Cp949::decode(wansung))
                                 .arg(QString::fromLatin1(actual.toHex()))
                                 .arg(QString::fromLatin1(expected.toHex()))));
        }
        // The index lookup must agree with the pair conversion for the same syllable.
        QCOMPARE(pairOf(JohabCodeOfSyllable(index)), expected);
    }
    // A whole run of Hangul text converts the same way.
    QByteArray all;
    for (int index = 0; index < 2350; ++index)
        all.append(bytes({0xB0 + index / 94, 0xA1 + index % 94}));
    // The whole run checks that ToJohabText stays in step across 2350 consecutive pairs.
    QCOMPARE(ToJohabText(all), iconvToJohab(all));
}

void TestJohab::tableIsStrictlyIncreasingAndDistinct()
{
    // KS X 1001 orders its syllables as Unicode and Johab do, so the codes
    // rise strictly.
    QSet<quint16> seen;
    quint16 previous = 0;
    for (int index = 0; index < 2350; ++index) {
        const quint16 code = JohabCodeOfSyllable(index);
        // previous starts at 0, so index 0 passes the rise check whatever its code.
        QVERIFY2(code > previous, qPrintable(QStringLiteral("index %1").arg(index)));
        QVERIFY(code >= 0x8841 && code <= 0xD3BD);
        previous = code;
        seen.insert(code);
    }
    // A strict rise already rules out repeats; the set size confirms that all 2350 codes are
    // distinct.
    QCOMPARE(seen.size(), 2350);
    QCOMPARE(JohabCodeOfSyllable(0), quint16(0x8861));
    QCOMPARE(JohabCodeOfSyllable(1), quint16(0x8862));
    QCOMPARE(JohabCodeOfSyllable(2), quint16(0x8865));
    QCOMPARE(JohabCodeOfSyllable(3), quint16(0x8868));
    QCOMPARE(JohabCodeOfSyllable(2349), quint16(0xD3B7));
    // Indices outside 0 to 2349 give 0.
    QCOMPARE(JohabCodeOfSyllable(-1), quint16(0));
    QCOMPARE(JohabCodeOfSyllable(2350), quint16(0));
}

void TestJohab::knownCodes_data()
{
    QTest::addColumn<QString>("syllable");
    QTest::addColumn<int>("johab");
    QTest::newRow("가") << "가" << 0x8861;
    QTest::newRow("각") << "각" << 0x8862;
    QTest::newRow("간") << "간" << 0x8865;
    QTest::newRow("갇") << "갇" << 0x8868;
    QTest::newRow("글") << "글" << 0x8B69;
    QTest::newRow("길") << "길" << 0x8BA9;
    QTest::newRow("나") << "나" << 0x9061;
    QTest::newRow("다") << "다" << 0x9461;
    QTest::newRow("않") << "않" << 0xB467;
    QTest::newRow("아") << "아" << 0xB461;
    QTest::newRow("한") << "한" << 0xD065;
    QTest::newRow("하") << "하" << 0xD061;
    QTest::newRow("힝") << "힝" << 0xD3B7;
}

void TestJohab::knownCodes()
{
    QFETCH(QString, syllable);
    QFETCH(int, johab);
    // Each syllable is first encoded to its two CP949 bytes, and those bytes are then converted.
    const QByteArray wansung = Cp949::encode(syllable);
    QCOMPARE(wansung.size(), 2);
    QCOMPARE(ToJohabPair(uchar(wansung[0]), uchar(wansung[1])), pairOf(quint16(johab)));
}

void TestJohab::pairRules_data()
{
    QTest::addColumn<int>("lead");
    QTest::addColumn<int>("trail");
    QTest::addColumn<QByteArray>("expected");
    // Pairs that are neither a syllable nor a symbol give two blanks, as ASCII and 160 do here.
    QTest::newRow("both ascii") << 0x41 << 0x42 << QByteArray("  ");
    QTest::newRow("both 160") << 160 << 160 << QByteArray("  ");
    QTest::newRow("extension syllable 똠 (8C 63)") << 0x8C << 0x63 << QByteArray("  ");
    // Symbol rows pass through unchanged.
    QTest::newRow("symbol row A1 A4 unchanged") << 0xA1 << 0xA4 << bytes({0xA1, 0xA4});
    QTest::newRow("last symbol row AF FE unchanged") << 0xAF << 0xFE << bytes({0xAF, 0xFE});
    QTest::newRow("just before the first syllable B0 A0") << 0xB0 << 0xA0 << bytes({0xB0, 0xA0});
    QTest::newRow("first syllable") << 0xB0 << 0xA1 << bytes({0x88, 0x61});
    QTest::newRow("last syllable") << 0xC8 << 0xFE << bytes({0xD3, 0xB7});
    QTest::newRow("after the last syllable C8 FF") << 0xC8 << 0xFF << QByteArray("  ");
    // Hanja give two blanks.
    QTest::newRow("hanja 漢 (F9 D3)") << 0xF9 << 0xD3 << QByteArray("  ");
    QTest::newRow("first hanja CA A1") << 0xCA << 0xA1 << QByteArray("  ");
    // B0 41 gives a negative index and comes back unchanged.
    QTest::newRow("lead above 160, low trail, negative") << 0xB0 << 0x41 << bytes({0xB0, 0x41});
    // Only the index counts: C8 41 falls inside the syllable range.
    QTest::newRow("lead above 160, low trail, in range")
        << 0xC8 << 0x41 << pairOf(JohabCodeOfSyllable(0xC8 * 94 + 0x41 - 16705));
    // A pair where only the trail is above 160 also gives a negative index and is returned as is.
    QTest::newRow("trail above 160 only, negative") << 0x81 << 0xA1 << bytes({0x81, 0xA1});
}

void TestJohab::pairRules()
{
    QFETCH(int, lead);
    QFETCH(int, trail);
    QFETCH(QByteArray, expected);
    QCOMPARE(ToJohabPair(uchar(lead), uchar(trail)), expected);
}

void TestJohab::toJohabText_data()
{
    QTest::addColumn<QByteArray>("cp949");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("ascii") << QByteArray("P 1,000") << QByteArray("P 1,000");
    QTest::newRow("letter between two syllables 가a한")
        << bytes({0xB0, 0xA1, 'a', 0xC7, 0xD1}) << bytes({0x88, 0x61, 'a', 0xD0, 0x65});
    // Each hanja pair becomes two blanks, so two hanja give four blanks before the x.
    QTest::newRow("hanja becomes two blanks 한漢字x")
        << bytes({0xC7, 0xD1, 0xF9, 0xD3, 0xED, 0xAE, 'x'}) << bytes({0xD0, 0x65, ' ', ' ', ' ', ' ', 'x'});
    QTest::newRow("symbol stays Wansung") << bytes({'a', 0xA1, 0xA4, 'b'}) << bytes({'a', 0xA1, 0xA4, 'b'});
    // Bytes 128 to 135 are copied one at a time and not taken as lead bytes.
    QTest::newRow("bytes 128 to 135 copied singly")
        << bytes({0x80, 'a', 0x87, 0xB0, 0xA1}) << bytes({0x80, 'a', 0x87, 0x88, 0x61});
    // 136 takes the next byte as its trail even when that byte is ASCII, and the resulting pair
    // becomes two blanks.
    QTest::newRow("136 starts a pair") << bytes({0x88, 'a'}) << QByteArray("  ");
    // A lead byte with no trail after it is copied as is.
    QTest::newRow("lone lead byte at the end copied") << bytes({'a', 0xB0}) << bytes({'a', 0xB0});
}

void TestJohab::toJohabText()
{
    QFETCH(QByteArray, cp949);
    QFETCH(QByteArray, expected);
    QCOMPARE(ToJohabText(cp949), expected);
}

void TestJohab::textOverloadEncodesToCp949First()
{
    QCOMPARE(ToJohabText(QStringLiteral("가a한")), bytes({0x88, 0x61, 'a', 0xD0, 0x65}));
    // The QString overload must equal encoding to CP949 first and then converting those bytes.
    QCOMPARE(ToJohabText(QStringLiteral("  판매자 전화")),
             ToJohabText(Cp949::encode(QStringLiteral("  판매자 전화"))));
    // A hanja given as a QString also ends up as two blanks.
    QCOMPARE(ToJohabText(QStringLiteral("漢")), QByteArray("  "));
}

QTEST_GUILESS_MAIN(TestJohab)
#include "TestJohab.moc"
