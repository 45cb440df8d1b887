/*
 * Implements the CP949 text operations: each QByteArray overload works on bytes with 1-based
 * positions, and each QString overload hands its arguments to viaCp949. viaCp949 encodes texts,
 * passes numbers unchanged, calls the byte overload and decodes a text result. The right toBytes
 * and fromBytes for each argument and result type is chosen by overload resolution alone.
 */
#include "TextOps.h"

#include "Cp949.h"

#include <limits>

namespace {

// Argument and result mapping of the QString overloads: texts travel as CP949
// bytes, numbers and flags pass through unchanged.
QByteArray toBytes(const QString& text)
{
    return Cp949::encode(text);
}
int toBytes(int value)
{
    return value;
}
QString fromBytes(const QByteArray& bytes)
{
    return Cp949::decode(bytes);
}
int fromBytes(int value)
{
    return value;
}
bool fromBytes(bool value)
{
    return value;
}

// Runs the byte operation op on the CP949 form of the arguments and returns
// its result in text form.
template <typename Op, typename... Args> auto viaCp949(Op op, const Args&... args)
{
    return fromBytes(op(toBytes(args)...));
}

// The byte overload of an operation, as a callable for viaCp949.
#define BYTE_OP(name) [](const auto&... bytes) { return name(bytes...); }

bool startsWith(const QByteArray& s, const QByteArray& prefix)
{
    // An empty prefix never matches, which keeps StripLeading's loop with n < 1 from running
    // forever.
    return !prefix.isEmpty() && s.startsWith(prefix);
}

bool endsWith(const QByteArray& s, const QByteArray& suffix)
{
    return !suffix.isEmpty() && s.endsWith(suffix);
}

} // namespace

QByteArray LeftText(const QByteArray& s, int n)
{
    // Example: LeftText("abc", 4) is empty rather than "abc", since s is shorter than n.
    if (n < 1 || s.size() < n)
        return {};
    return s.left(n);
}

QString LeftText(const QString& s, int n)
{
    // BYTE_OP wraps the overloaded name in a generic lambda, because an overload set cannot be
    // passed as an argument; the lambda's QByteArray and int arguments then select the byte
    // overload.
    return viaCp949(BYTE_OP(LeftText), s, n);
}

QByteArray RightText(const QByteArray& s, int n)
{
    if (n < 1 || s.size() < n)
        return {};
    return s.right(n);
}

QString RightText(const QString& s, int n)
{
    return viaCp949(BYTE_OP(RightText), s, n);
}

QByteArray MidText(const QByteArray& s, int from, int count)
{
    const qsizetype length = s.size();
    qsizetype start = from;
    // Example with s = "abcde": from 0 becomes 1 and count 2 gives "ab"; from 9 becomes 5, so
    // count 1 gives "e" but count 2 gives empty since 5 + 2 - 1 > 5.
    if (start < 1)
        start = 1;
    if (start > length)
        start = length; // 0 for an empty s
    if (count < 0 || start < 1 || start + count - 1 > length)
        return {};
    return s.mid(start - 1, count);
}

QString MidText(const QString& s, int from, int count)
{
    return viaCp949(BYTE_OP(MidText), s, from, count);
}

int FindOccurrence(const QByteArray& s, const QByteArray& sub, int n)
{
    if (sub.isEmpty() || n < 1)
        return 0;
    qsizetype from = 0;
    qsizetype found = -1;
    for (int i = 0; i < n; ++i) {
        found = s.indexOf(sub, from);
        if (found < 0)
            return 0;
        // The next search starts behind the whole match, so matches never overlap: in "aaaa" the
        // second "aa" is at position 3, not 2.
        from = found + sub.size();
    }
    return int(found + 1);
}

int FindOccurrence(const QString& s, const QString& sub, int n)
{
    return viaCp949(BYTE_OP(FindOccurrence), s, sub, n);
}

int FindOccurrenceFromEnd(const QByteArray& s, const QByteArray& sub, int n)
{
    if (sub.isEmpty() || n < 1)
        return 0;
    // A match may start at most at `latest` (0-based); after a match the next
    // one has to end in front of it.
    qsizetype latest = s.size() - sub.size();
    qsizetype found = -1;
    for (int i = 0; i < n; ++i) {
        if (latest < 0)
            return 0;
        found = s.lastIndexOf(sub, latest);
        if (found < 0)
            return 0;
        // lastIndexOf searches backwards from latest, so the next match must end before this one
        // starts: in "aXaXa" the second "a" from the end is at position 3.
        latest = found - sub.size();
    }
    return int(found + 1);
}

int FindOccurrenceFromEnd(const QString& s, const QString& sub, int n)
{
    return viaCp949(BYTE_OP(FindOccurrenceFromEnd), s, sub, n);
}

QByteArray RemoveAll(const QByteArray& s, const QByteArray& sub)
{
    return ReplaceAll(s, sub, QByteArray());
}

QString RemoveAll(const QString& s, const QString& sub)
{
    return viaCp949(BYTE_OP(RemoveAll), s, sub);
}

QByteArray ReplaceAll(const QByteArray& s, const QByteArray& oldText, const QByteArray& newText)
{
    if (oldText.isEmpty())
        return s;
    QByteArray out;
    out.reserve(s.size());
    qsizetype from = 0;
    // Each pass copies the text between matches, then the replacement; the tail after the last
    // match is appended after the loop.
    for (;;) {
        const qsizetype found = s.indexOf(oldText, from);
        if (found < 0)
            break;
        out.append(s.constData() + from, found - from);
        out.append(newText);
        from = found + oldText.size();
    }
    out.append(s.constData() + from, s.size() - from);
    return out;
}

QString ReplaceAll(const QString& s, const QString& oldText, const QString& newText)
{
    return viaCp949(BYTE_OP(ReplaceAll), s, oldText, newText);
}

QByteArray StripLeading(const QByteArray& s, const QByteArray& prefix, int n)
{
    QByteArray out = s;
    // With n < 1 every leading copy is removed; the work is done on the copy out, so s is
    // untouched.
    for (int removed = 0; (n < 1 || removed < n) && startsWith(out, prefix); ++removed)
        out.remove(0, prefix.size());
    return out;
}

QString StripLeading(const QString& s, const QString& prefix, int n)
{
    return viaCp949(BYTE_OP(StripLeading), s, prefix, n);
}

QByteArray StripTrailing(const QByteArray& s, const QByteArray& suffix, int n)
{
    QByteArray out = s;
    for (int removed = 0; (n < 1 || removed < n) && endsWith(out, suffix); ++removed)
        out.chop(suffix.size());
    return out;
}

QString StripTrailing(const QString& s, const QString& suffix, int n)
{
    return viaCp949(BYTE_OP(StripTrailing), s, suffix, n);
}

bool IsWholeNumber(const QByteArray& s)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i == s.size())
        return false;
    // The digits are checked against a magnitude: 2147483648 after a minus sign, 2147483647
    // otherwise, so "-2147483648" passes and "2147483648" fails.
    const qint64 limit
        = negative ? -qint64(std::numeric_limits<qint32>::min()) : qint64(std::numeric_limits<qint32>::max());
    qint64 value = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        // Checking after every digit keeps value at most 21474836489, well inside qint64, however
        // long s is.
        if (value > limit)
            return false;
    }
    return true;
}

bool IsWholeNumber(const QString& s)
{
    return viaCp949(BYTE_OP(IsWholeNumber), s);
}

QString digitsOf(const QString& text)
{
    QString digits;
    // Only ASCII 0-9 count; other Unicode digits such as full-width ones are left out.
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}
