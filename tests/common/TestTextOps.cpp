/*
 * Tests TextOps, helpers for cutting, searching, removing, replacing and stripping text, plus a
 * whole-number check. Each helper has a QString overload and a QByteArray overload. Every data
 * slot runs each row twice: once on the QString, and once on Cp949::encode of the inputs against
 * the encoded expected value, so both overloads must give the same byte-based answers. Positions
 * are 1-based, searches return 0 when not found, and a request that reaches past the end yields
 * empty text rather than a shortened piece. The last three slots cover raw byte input, cutting
 * through a syllable, and inputs left unchanged.
 */
#include "common/Cp949.h"
#include "common/TextOps.h"

#include <QTest>

// The byte operations; positions and lengths count CP949 bytes
// (a Hangul syllable is two bytes).
class TestTextOps : public QObject
{
    Q_OBJECT

private slots:
    void leftText_data();
    void leftText();
    void rightText_data();
    void rightText();
    void midText_data();
    void midText();
    void findOccurrence_data();
    void findOccurrence();
    void findOccurrenceFromEnd_data();
    void findOccurrenceFromEnd();
    void removeAll_data();
    void removeAll();
    void replaceAll_data();
    void replaceAll();
    void stripLeading_data();
    void stripLeading();
    void stripTrailing_data();
    void stripTrailing();
    void isWholeNumber_data();
    void isWholeNumber();
    void byteOverloadsWorkOnRawBytes();
    void halfCharacterDecodesToReplacement();
    void inputIsNotChanged();
};

void TestTextOps::leftText_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii") << "abcdef" << 3 << "abc";
    QTest::newRow("whole") << "abc" << 3 << "abc";
    // A count longer than the text gives empty text, not the whole text. A zero or negative count
    // is also empty.
    QTest::newRow("longer than s") << "abc" << 4 << "";
    QTest::newRow("zero") << "abc" << 0 << "";
    QTest::newRow("negative") << "abc" << -1 << "";
    QTest::newRow("empty s") << "" << 1 << "";
    // "한글abc" is 7 bytes: two 2-byte syllables, then three letters. So 2 bytes give one syllable
    // and 5 give "한글a".
    QTest::newRow("one syllable") << "한글abc" << 2 << "한";
    QTest::newRow("two syllables") << "한글abc" << 4 << "한글";
    QTest::newRow("syllables and letter") << "한글abc" << 5 << "한글a";
    QTest::newRow("all 7 bytes") << "한글abc" << 7 << "한글abc";
    QTest::newRow("8 of 7 bytes") << "한글abc" << 8 << "";
}

void TestTextOps::leftText()
{
    QFETCH(QString, s);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(LeftText(s, n), expected);
    // The byte overload must cut at the same byte positions as the text overload.
    QCOMPARE(LeftText(Cp949::encode(s), n), Cp949::encode(expected));
}

void TestTextOps::rightText_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii") << "abcdef" << 2 << "ef";
    QTest::newRow("whole") << "abc" << 3 << "abc";
    // As with LeftText, a count past the length yields empty text.
    QTest::newRow("longer than s") << "abc" << 4 << "";
    QTest::newRow("zero") << "abc" << 0 << "";
    QTest::newRow("negative") << "abc" << -5 << "";
    // RightText counts bytes from the end, so 5 bytes of "abc한글" are "c한글".
    QTest::newRow("last syllable") << "abc한글" << 2 << "글";
    QTest::newRow("two syllables") << "abc한글" << 4 << "한글";
    QTest::newRow("letter and syllables") << "abc한글" << 5 << "c한글";
    QTest::newRow("8 of 7 bytes") << "abc한글" << 8 << "";
}

void TestTextOps::rightText()
{
    QFETCH(QString, s);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(RightText(s, n), expected);
    QCOMPARE(RightText(Cp949::encode(s), n), Cp949::encode(expected));
}

void TestTextOps::midText_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    // from is 1-based: from 2, count 3 of "abcdef" covers bytes 2 to 4, giving "bcd".
    QTest::newRow("middle") << "abcdef" << 2 << 3 << "bcd";
    QTest::newRow("to the end") << "abcdef" << 4 << 3 << "def";
    // Bytes 4 to 7 run past the 6-byte text, so the result is empty rather than "def".
    QTest::newRow("past the end") << "abcdef" << 4 << 4 << "";
    QTest::newRow("zero count") << "abcdef" << 2 << 0 << "";
    QTest::newRow("negative count") << "abcdef" << 2 << -1 << "";
    // A from below 1 is raised to 1, and a from past the end is lowered to the last byte. From 10
    // with count 1 gives "f", but count 2 runs past the end and gives empty text.
    QTest::newRow("from 0 clamped to 1") << "abcdef" << 0 << 2 << "ab";
    QTest::newRow("from negative clamped to 1") << "abcdef" << -3 << 2 << "ab";
    QTest::newRow("from beyond clamped to last") << "abcdef" << 10 << 1 << "f";
    QTest::newRow("from beyond clamped, too long") << "abcdef" << 10 << 2 << "";
    // Empty text gives empty text whether from is 1 or 0.
    QTest::newRow("empty s") << "" << 1 << 0 << "";
    QTest::newRow("empty s from 0") << "" << 0 << 0 << "";
    // The syllables of "가나다" sit at bytes 1–2, 3–4 and 5–6, so from 3, count 2 is "나".
    QTest::newRow("second syllable") << "가나다" << 3 << 2 << "나";
    // In "가x나", x is byte 3 and 나 is bytes 4–5, so from 3, count 3 is "x나".
    QTest::newRow("letter between syllables") << "가x나" << 3 << 3 << "x나";
    QTest::newRow("whole hangul") << "가나다" << 1 << 6 << "가나다";
}

void TestTextOps::midText()
{
    QFETCH(QString, s);
    QFETCH(int, from);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(MidText(s, from, count), expected);
    QCOMPARE(MidText(Cp949::encode(s), from, count), Cp949::encode(expected));
}

void TestTextOps::findOccurrence_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("expected");
    // FindOccurrence returns the 1-based byte position of the nth match from the start. It returns
    // 0 when there are fewer than n matches or n is 0.
    QTest::newRow("first") << "a,b,c"
                           << "," << 1 << 2;
    QTest::newRow("second") << "a,b,c"
                            << "," << 2 << 4;
    QTest::newRow("third missing") << "a,b,c"
                                   << "," << 3 << 0;
    QTest::newRow("not found") << "abc"
                               << "x" << 1 << 0;
    QTest::newRow("n zero") << "a,b"
                            << "," << 0 << 0;
    // Matches do not overlap: in "aaaa", "aa" is found at 1 and 3 only.
    QTest::newRow("not overlapping 1") << "aaaa"
                                       << "aa" << 1 << 1;
    QTest::newRow("not overlapping 2") << "aaaa"
                                       << "aa" << 2 << 3;
    QTest::newRow("not overlapping 3") << "aaaa"
                                       << "aa" << 3 << 0;
    // Positions count bytes, so the first comma after two syllables is at byte 5 and the next at
    // 7.
    QTest::newRow("byte position after hangul") << "한글,x,y"
                                                << "," << 1 << 5;
    QTest::newRow("byte position second") << "한글,x,y"
                                          << "," << 2 << 7;
    // The second 가 in "가나가나" starts at byte 5.
    QTest::newRow("hangul sub") << "가나가나"
                                << "가" << 2 << 5;
    QTest::newRow("empty s") << ""
                             << "," << 1 << 0;
}

void TestTextOps::findOccurrence()
{
    QFETCH(QString, s);
    QFETCH(QString, sub);
    QFETCH(int, n);
    QFETCH(int, expected);
    QCOMPARE(FindOccurrence(s, sub, n), expected);
    // The byte overload must report the same positions on the encoded text.
    QCOMPARE(FindOccurrence(Cp949::encode(s), Cp949::encode(sub), n), expected);
}

void TestTextOps::findOccurrenceFromEnd_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("expected");
    // Matches are counted from the end, but the position is still measured from the start,
    // 1-based.
    QTest::newRow("last") << "a,b,c"
                          << "," << 1 << 4;
    QTest::newRow("second last") << "a,b,c"
                                 << "," << 2 << 2;
    QTest::newRow("third missing") << "a,b,c"
                                   << "," << 3 << 0;
    QTest::newRow("not found") << "abc"
                               << "x" << 1 << 0;
    QTest::newRow("n zero") << "a,b"
                            << "," << 0 << 0;
    QTest::newRow("at the very end") << "ab,"
                                     << "," << 1 << 3;
    QTest::newRow("at the very start") << ",ab"
                                       << "," << 1 << 1;
    // Scanning backward without overlap, "aaaaa" has "aa" at 4 and then at 2. Only byte 1 remains,
    // so there is no third match.
    QTest::newRow("not overlapping 1") << "aaaaa"
                                       << "aa" << 1 << 4;
    QTest::newRow("not overlapping 2") << "aaaaa"
                                       << "aa" << 2 << 2;
    QTest::newRow("not overlapping 3") << "aaaaa"
                                       << "aa" << 3 << 0;
    // In "가,나,다" the commas are bytes 3 and 6, so the last is 6 and the second from the end is 3.
    QTest::newRow("hangul byte positions") << "가,나,다"
                                           << "," << 1 << 6;
    QTest::newRow("hangul byte positions 2") << "가,나,다"
                                             << "," << 2 << 3;
    // 나 sits at bytes 7 and 3, so the second from the end is 3.
    QTest::newRow("hangul sub") << "가나가나"
                                << "나" << 2 << 3;
    // A pattern longer than the text is reported as not found.
    QTest::newRow("sub longer than s") << "ab"
                                       << "abc" << 1 << 0;
}

void TestTextOps::findOccurrenceFromEnd()
{
    QFETCH(QString, s);
    QFETCH(QString, sub);
    QFETCH(int, n);
    QFETCH(int, expected);
    QCOMPARE(FindOccurrenceFromEnd(s, sub, n), expected);
    QCOMPARE(FindOccurrenceFromEnd(Cp949::encode(s), Cp949::encode(sub), n), expected);
}

void TestTextOps::removeAll_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("expected");
    // RemoveAll deletes each non-overlapping match in one left-to-right pass.
    QTest::newRow("thousands separators") << "2,345,678"
                                          << ","
                                          << "2345678";
    QTest::newRow("none") << "2345"
                          << ","
                          << "2345";
    QTest::newRow("empty") << ""
                           << ","
                           << "";
    QTest::newRow("only sub") << ",,,"
                              << ","
                              << "";
    // In "aaa", the first "aa" is removed and the leftover "a" is kept.
    QTest::newRow("not overlapping") << "aaa"
                                     << "aa"
                                     << "a";
    QTest::newRow("no re-search after removal") << "abab"
                                                << "ab"
                                                << "";
    // Removing the middle "ab" of "aabb" joins "a" and "b" into a new "ab", which is not searched
    // again.
    QTest::newRow("joined pieces not searched again") << "aabb"
                                                      << "ab"
                                                      << "ab";
    QTest::newRow("hangul") << "가-나-다"
                            << "-"
                            << "가나다";
    QTest::newRow("hangul sub") << "가나가다"
                                << "가"
                                << "나다";
}

void TestTextOps::removeAll()
{
    QFETCH(QString, s);
    QFETCH(QString, sub);
    QFETCH(QString, expected);
    QCOMPARE(RemoveAll(s, sub), expected);
    QCOMPARE(RemoveAll(Cp949::encode(s), Cp949::encode(sub)), Cp949::encode(expected));
}

void TestTextOps::replaceAll_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("expected");
    // ReplaceAll also works in one pass. The inserted text is never searched, so the result grows
    // once instead of looping.
    QTest::newRow("simple") << "a-b-c"
                            << "-"
                            << "+"
                            << "a+b+c";
    // The C++ escapes stand for single backslashes, so this replaces a path tail.
    QTest::newRow("path") << "C:\\HANVARA\\DATA"
                          << "\\DATA"
                          << "\\Images\\"
                          << "C:\\HANVARA\\Images\\";
    QTest::newRow("replacement not searched again") << "aa"
                                                    << "a"
                                                    << "aa"
                                                    << "aaaa";
    // Matches do not overlap: "aaa" has one "aa", giving "ba".
    QTest::newRow("not overlapping") << "aaa"
                                     << "aa"
                                     << "b"
                                     << "ba";
    // An empty replacement behaves like RemoveAll.
    QTest::newRow("longer to shorter") << "xyzxyz"
                                       << "xyz"
                                       << ""
                                       << "";
    QTest::newRow("none") << "abc"
                          << "x"
                          << "y"
                          << "abc";
    // Hangul replacement works on whole syllables, so the byte overload keeps the 2-byte
    // boundaries.
    QTest::newRow("hangul") << "미용실 관리"
                            << "관리"
                            << "운영"
                            << "미용실 운영";
}

void TestTextOps::replaceAll()
{
    QFETCH(QString, s);
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, expected);
    QCOMPARE(ReplaceAll(s, oldText, newText), expected);
    QCOMPARE(ReplaceAll(Cp949::encode(s), Cp949::encode(oldText), Cp949::encode(newText)),
             Cp949::encode(expected));
}

void TestTextOps::stripLeading_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    // StripLeading removes up to n back-to-back copies of the prefix from the start. An n of 0 or
    // less removes every copy.
    QTest::newRow("0130 once") << "0130987654"
                               << "0130" << 1 << "987654";
    QTest::newRow("once of several") << "000123"
                                     << "0" << 1 << "00123";
    QTest::newRow("twice") << "000123"
                           << "0" << 2 << "0123";
    QTest::newRow("more than present") << "000123"
                                       << "0" << 5 << "123";
    QTest::newRow("all when n is 0") << "000123"
                                     << "0" << 0 << "123";
    QTest::newRow("all when n negative") << "000123"
                                         << "0" << -1 << "123";
    // Text that does not start with the prefix is returned unchanged.
    QTest::newRow("not a prefix") << "123"
                                  << "0" << 0 << "123";
    // Stripping may leave empty text.
    QTest::newRow("everything") << "0000"
                                << "0" << 0 << "";
    // The prefix can be a blank before Hangul, or a 2-byte syllable itself.
    QTest::newRow("hangul") << "  가나"
                            << " " << 0 << "가나";
    QTest::newRow("hangul prefix") << "가가나"
                                   << "가" << 1 << "가나";
}

void TestTextOps::stripLeading()
{
    QFETCH(QString, s);
    QFETCH(QString, prefix);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(StripLeading(s, prefix, n), expected);
    QCOMPARE(StripLeading(Cp949::encode(s), Cp949::encode(prefix), n), Cp949::encode(expected));
}

void TestTextOps::stripTrailing_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    // StripTrailing is the mirror image and works from the end.
    QTest::newRow("once") << "12300"
                          << "0" << 1 << "1230";
    QTest::newRow("all") << "12300"
                         << "0" << 0 << "123";
    QTest::newRow("more than present") << "12300"
                                       << "0" << 9 << "123";
    QTest::newRow("not a suffix") << "123"
                                  << "0" << 0 << "123";
    // "abcabc" loses one "bc". The rest, "abca", no longer ends in "bc", so stripping stops there.
    QTest::newRow("multi-byte suffix") << "abcabc"
                                       << "bc" << 0 << "abca";
    // -1 means all copies, so "abab" loses both "ab" and becomes empty.
    QTest::newRow("everything") << "abab"
                                << "ab" << -1 << "";
    QTest::newRow("hangul") << "가나  "
                            << " " << 0 << "가나";
    QTest::newRow("hangul suffix") << "가나나"
                                   << "나" << 1 << "가나";
}

void TestTextOps::stripTrailing()
{
    QFETCH(QString, s);
    QFETCH(QString, suffix);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(StripTrailing(s, suffix, n), expected);
    QCOMPARE(StripTrailing(Cp949::encode(s), Cp949::encode(suffix), n), Cp949::encode(expected));
}

void TestTextOps::isWholeNumber_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<bool>("expected");
    // IsWholeNumber accepts one optional sign followed by ASCII digits whose value fits a 32-bit
    // int. 2147483647 passes, 2147483648 does not.
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("digit") << "7" << true;
    QTest::newRow("leading zeros") << "007" << true;
    QTest::newRow("negative") << "-12" << true;
    QTest::newRow("plus") << "+12" << true;
    QTest::newRow("max") << "2147483647" << true;
    QTest::newRow("min") << "-2147483648" << true;
    QTest::newRow("above max") << "2147483648" << false;
    QTest::newRow("below min") << "-2147483649" << false;
    QTest::newRow("huge") << "99999999999999999999" << false;
    // Empty text and a sign with no digits are not numbers.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("sign only") << "-" << false;
    QTest::newRow("plus only") << "+" << false;
    // Any second sign, decimal point, separator, blank (even at the ends) or letter rejects the
    // text.
    QTest::newRow("two signs") << "--1" << false;
    QTest::newRow("decimal") << "1.5" << false;
    QTest::newRow("separator") << "2,345" << false;
    QTest::newRow("blank") << "1 2" << false;
    QTest::newRow("leading blank") << " 12" << false;
    QTest::newRow("trailing blank") << "12 " << false;
    QTest::newRow("letter") << "12a" << false;
    // Only ASCII digits count, so Hangul and fullwidth digits fail.
    QTest::newRow("hangul") << "일" << false;
    QTest::newRow("fullwidth digit") << "１" << false;
}

void TestTextOps::isWholeNumber()
{
    QFETCH(QString, s);
    QFETCH(bool, expected);
    QCOMPARE(IsWholeNumber(s), expected);
    // Encoded bytes must give the same answer as the text.
    QCOMPARE(IsWholeNumber(Cp949::encode(s)), expected);
}

void TestTextOps::byteOverloadsWorkOnRawBytes()
{
    // "가" is B0 A1 and "한" is C7 D1 in CP949.
    const QByteArray s("\xB0\xA1x\xC7\xD1", 5);
    // Decoding first confirms that the five bytes form the three expected characters before the
    // byte helpers cut them.
    QCOMPARE(Cp949::decode(s), QStringLiteral("가x한"));
    // 3 bytes are the whole first syllable plus x.
    QCOMPARE(LeftText(s, 3), QByteArray("\xB0\xA1x"));
    QCOMPARE(RightText(s, 2), QByteArray("\xC7\xD1"));
    // From byte 2, the byte overload takes the trailing half of the first syllable and x. It does
    // not move to a character boundary.
    QCOMPARE(MidText(s, 2, 2), QByteArray("\xA1x"));
    QCOMPARE(FindOccurrence(s, QByteArray("x"), 1), 3);
    // The second syllable starts at byte 4, even when searched from the end.
    QCOMPARE(FindOccurrenceFromEnd(s, QByteArray("\xC7\xD1"), 1), 4);
}

void TestTextOps::halfCharacterDecodesToReplacement()
{
    // Byte semantics: cutting inside a syllable keeps half a character, which
    // the text overload shows as U+FFFD.
    QCOMPARE(LeftText(QByteArray("\xB0\xA1\xB3\xAA"), 3), QByteArray("\xB0\xA1\xB3"));
    // Three bytes keep the first syllable and the lead byte of the second. Decoding turns that
    // single byte into one replacement character, so the result has two QChars.
    const QString cut = LeftText(QStringLiteral("가나"), 3);
    QVERIFY(cut.startsWith(QStringLiteral("가")));
    QVERIFY(!cut.contains(QStringLiteral("나")));
    QCOMPARE(cut.size(), 2);
    QCOMPARE(cut.at(1), QChar(0xFFFD));
}

void TestTextOps::inputIsNotChanged()
{
    // Every helper returns a new value. The non-const QByteArray shows that the byte overloads
    // still leave their argument as it was.
    const QString s = QStringLiteral("0,1,0");
    QByteArray b("0,1,0");
    RemoveAll(s, QStringLiteral(","));
    StripLeading(b, QByteArray("0"), 0);
    ReplaceAll(b, QByteArray(","), QByteArray(";"));
    QCOMPARE(s, QStringLiteral("0,1,0"));
    QCOMPARE(b, QByteArray("0,1,0"));
}

// Only QCoreApplication is needed, since nothing here draws widgets.
QTEST_GUILESS_MAIN(TestTextOps)
#include "TestTextOps.moc"
