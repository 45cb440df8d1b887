#pragma once

#include <QByteArray>
#include <QString>

// Shared text operations. Texts are in the Korean code page CP949:
// every position is a 1-based byte position and every length counts bytes, a
// Hangul syllable being two bytes. None of them changes its input.
//
// Each operation works on CP949 bytes (QByteArray). The QString overloads
// encode their text arguments to CP949 (Cp949::encode), apply the byte
// operation and decode a text result back, so "한글abc" has 7 bytes and
// LeftText("한글abc", 2) is "한". A byte range that cuts a character in half
// decodes that half to U+FFFD, exactly as the byte result holds half a
// character.
//
// The searched text (sub, oldText, prefix, suffix) is never empty; callers
// always pass a non-empty one (the operations need not handle an empty one).

// The first n bytes of s; empty when n < 1 or s is shorter than n.
QByteArray LeftText(const QByteArray& s, int n);
QString LeftText(const QString& s, int n);

// The last n bytes of s; empty when n < 1 or s is shorter than n.
QByteArray RightText(const QByteArray& s, int n);
QString RightText(const QString& s, int n);

// `from` is first clamped into 1 .. length of s; empty when count < 0, when
// from < 1 (only for an empty s) or when s ends before from + count - 1;
// otherwise count bytes from position from.
QByteArray MidText(const QByteArray& s, int from, int count);
QString MidText(const QString& s, int from, int count);

// 1-based byte position of the n-th occurrence of sub in s, searching from the
// start without overlapping; 0 when there are fewer than n (or n < 1).
int FindOccurrence(const QByteArray& s, const QByteArray& sub, int n);
int FindOccurrence(const QString& s, const QString& sub, int n);

// The same searching backwards from the end; after a match the search goes on
// in front of it.
int FindOccurrenceFromEnd(const QByteArray& s, const QByteArray& sub, int n);
int FindOccurrenceFromEnd(const QString& s, const QString& sub, int n);

// s with every occurrence of sub removed (left to right, not overlapping).
QByteArray RemoveAll(const QByteArray& s, const QByteArray& sub);
QString RemoveAll(const QString& s, const QString& sub);

// s with every occurrence of oldText replaced by newText (left to right, not
// overlapping; the replacement is not searched again).
QByteArray ReplaceAll(const QByteArray& s, const QByteArray& oldText, const QByteArray& newText);
QString ReplaceAll(const QString& s, const QString& oldText, const QString& newText);

// While s starts with prefix, removes it: at most n times, or as long as it
// starts with it when n < 1.
QByteArray StripLeading(const QByteArray& s, const QByteArray& prefix, int n);
QString StripLeading(const QString& s, const QString& prefix, int n);

// The same at the end of s.
QByteArray StripTrailing(const QByteArray& s, const QByteArray& suffix, int n);
QString StripTrailing(const QString& s, const QString& suffix, int n);

// True when s is a 32-bit integer: an optional "+" or "-" followed by at least
// one decimal digit and nothing else (no blanks), within -2147483648 ..
// 2147483647.
bool IsWholeNumber(const QByteArray& s);
bool IsWholeNumber(const QString& s);

// The decimal digits 0-9 of a text, in order; every other character left out.
QString digitsOf(const QString& text);
