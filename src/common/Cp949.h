#pragma once

#include <QByteArray>
#include <QString>

// The Korean code page CP949 (Wansung with the Unified Hangul extension).
// Field sizes, positions and limits throughout the program count bytes in this
// code page: one byte for ASCII, two for a Hangul syllable or any other
// character the code page holds. A character it cannot hold is written as "?".
namespace Cp949 {

QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

// True when the bytes are well-formed CP949 (used to tell old settings files
// from UTF-8 ones).
bool isValid(const QByteArray& bytes);

// Bytes the text takes in CP949.
int byteLength(const QString& text);

// The longest prefix of text that fits into maxBytes, never cutting a character.
QString truncated(const QString& text, int maxBytes);

} // namespace Cp949
