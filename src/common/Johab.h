#pragma once

#include <QByteArray>
#include <QString>

// Conversion of Hangul from the Wansung code of KS X 1001 (the program's CP949
// texts) into the Johab (combination) code that the card terminals print.

// The Johab code of the Wansung pair (lead, trail), first byte first:
// - neither byte above 160: two blanks;
// - index := lead * 94 + trail - 16705 (0 for the first syllable B0 A1):
//   negative: the two bytes unchanged; 2350 or more: two blanks;
//   otherwise the Johab code of the index-th of the 2350 Hangul syllables of
//   KS X 1001 in their standard order.
QByteArray ToJohabPair(uchar lead, uchar trail);

// Walks s from the first byte: a byte above 135 is taken with the byte after it
// and replaced by ToJohabPair of the pair; every other byte is copied. A lone
// byte above 135 at the very end (a cut-off character) is copied unchanged.
QByteArray ToJohabText(const QByteArray& cp949);
// The same on the CP949 form of s (the result is Johab bytes, not a text).
QByteArray ToJohabText(const QString& s);

// The Johab code of the index-th (0 .. 2349) Hangul syllable of KS X 1001;
// 0 for any other index.
quint16 JohabCodeOfSyllable(int index);
