/*
 * Holds the rules of a whole-number edit control: reading its text, formatting a value and judging
 * each typed key. read and type both strip blanks and thousands separators, then parse with
 * parseWhole. The range is applied afterwards: read clamps silently, and type replaces the whole
 * text with the bound it crossed.
 */
#include "NumIntRules.h"

#include <limits>

namespace NumIntRules {

namespace {

enum class Parse
{
    Whole,
    NotWhole,
    TooLarge,
    TooSmall
};

struct Parsed
{
    Parse status;
    qint64 value;
};

// Text without blanks and thousands separators.
QString cleaned(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.isSpace() || c == ThousandsSeparator)
            continue;
        out.append(c);
    }
    return out;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A whole number: an optional leading "-", digits, optionally the decimal
// separator followed by zeros only (the decimals the control shows). At least
// one digit. Anything else is NotWhole; a number beyond 64 bits is TooLarge or
// TooSmall by its sign.
Parsed parseWhole(const QString& s)
{
    int i = 0;
    const int n = s.size();
    bool negative = false;
    if (i < n && s[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    quint64 magnitude = 0;
    bool overflow = false;
    int digitCount = 0;
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    for (; i < n && isAsciiDigit(s[i]); ++i) {
        ++digitCount;
        const quint64 d = quint64(s[i].unicode() - '0');
        // The check stops before magnitude*10+d passes the limit. With limit 9223372036854775807
        // and magnitude 922337203685477580, d=7 gives (limit-7)/10 = ...580 and is taken; d=8
        // gives ...579 and overflows.
        if (overflow || magnitude > (limit - d) / 10) {
            overflow = true;
            continue;
        }
        magnitude = magnitude * 10 + d;
    }
    // Zeros after the decimal separator count as digits, so a lone separator followed by "00" is
    // whole.
    if (i < n && s[i] == DecimalSeparator) {
        ++i;
        for (; i < n && isAsciiDigit(s[i]); ++i) {
            ++digitCount;
            if (s[i] != QLatin1Char('0'))
                return {Parse::NotWhole, 0};
        }
    }
    if (i != n || digitCount == 0)
        return {Parse::NotWhole, 0};
    if (overflow)
        return {negative ? Parse::TooSmall : Parse::TooLarge, 0};
    // The magnitude max+1 is allowed only for negatives and cannot be negated in qint64, so it
    // maps straight to min.
    if (negative)
        return {Parse::Whole,
                magnitude == quint64(std::numeric_limits<qint64>::max()) + 1
                    ? std::numeric_limits<qint64>::min()
                    : -qint64(magnitude)};
    return {Parse::Whole, qint64(magnitude)};
}

bool onlyNumberCharacters(const QString& s)
{
    for (QChar c : s) {
        if (!isAsciiDigit(c) && c != QLatin1Char('-') && c != DecimalSeparator)
            return false;
    }
    return true;
}

} // namespace

QString noText()
{
    return QStringLiteral("[No Text]");
}

bool showsMessage(const QString& errorMessage)
{
    return errorMessage != noText();
}

int capDigits(int digits)
{
    if (digits < 0)
        return 0;
    // Keeps decimals within 0..MaxDigits.
    return digits > MaxDigits ? MaxDigits : digits;
}

Clamped clamp(qint64 value, qint64 min, qint64 max)
{
    // max is tested first, so with min greater than max any value above max yields max.
    if (value > max)
        return {max, true};
    if (value < min)
        return {min, true};
    return {value, false};
}

QString format(qint64 value, int digits, bool withSeparators)
{
    const bool negative = value < 0;
    // Subtracting in unsigned arithmetic also works for the minimum qint64, whose negation would
    // overflow.
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    const QString plain = QString::number(magnitude);
    QString out;
    if (negative)
        out.append(QLatin1Char('-'));
    if (withSeparators) {
        for (int i = 0; i < plain.size(); ++i) {
            // A separator goes before each digit that starts a group of three counted from the
            // right: "1234567" becomes 1, 234 and 567 split by separators.
            if (i > 0 && (plain.size() - i) % 3 == 0)
                out.append(ThousandsSeparator);
            out.append(plain[i]);
        }
    } else {
        out.append(plain);
    }
    const int decimals = capDigits(digits);
    if (decimals > 0) {
        out.append(DecimalSeparator);
        out.append(QString(decimals, QLatin1Char('0')));
    }
    return out;
}

qint64 read(const QString& text, qint64 min, qint64 max)
{
    QString s = cleaned(text);
    // An empty text, a lone "-" or a lone decimal separator reads as 0 and is then clamped.
    if (s.isEmpty() || s == QLatin1String("-") || s == QString(DecimalSeparator))
        s = QStringLiteral("0");
    qint64 value = 0;
    if (onlyNumberCharacters(s)) {
        const Parsed p = parseWhole(s);
        switch (p.status) {
        case Parse::Whole:
            value = p.value;
            break;
        case Parse::NotWhole:
            value = 0;
            break;
        case Parse::TooLarge:
        case Parse::TooSmall:
            // Without this branch, overflow would fall through and read as 0; a text with other
            // characters stays 0 and is clamped, so "12x" with range 5..10 reads 5.
            return min; // the conversion error
        }
    }
    return clamp(value, min, max).value;
}

TypingResult type(const QString& text, int selStart, int selLength, QChar ch, const Settings& settings)
{
    TypingResult r;
    // Control keys such as backspace go on to the control untouched.
    if (ch.unicode() < 32) {
        r.action = Typing::PassOn;
        return r;
    }
    r.action = Typing::Swallow;
    const bool isDigit = isAsciiDigit(ch);
    const bool isSeparator = ch == DecimalSeparator;
    const bool isMinus = ch == QLatin1Char('-');
    if (!isDigit && !isSeparator && !isMinus)
        return r;

    selStart = qBound(0, selStart, int(text.size()));
    selLength = qBound(0, selLength, int(text.size()) - selStart);
    // The text the key leaves standing: the selection is replaced.
    const QString rest = text.left(selStart) + text.mid(selStart + selLength);
    const int digits = capDigits(settings.digits);

    if (isSeparator && (rest.contains(DecimalSeparator) || digits == 0))
        return r;
    // A minus is taken only at the start, only once, and only when the range allows negatives.
    if (isMinus && (rest.contains(QLatin1Char('-')) || selStart != 0 || settings.min >= 0))
        return r;

    QString result = rest;
    result.insert(selStart, ch);

    if (isDigit) {
        const int dot = result.indexOf(DecimalSeparator);
        // Limits typed decimals to the shown digits; with two, a third digit after the separator
        // is swallowed.
        if (dot >= 0 && selStart > dot && result.size() - dot - 1 > digits)
            return r;
    }

    r.action = Typing::Accept;
    // A lone minus becomes "-0" with the 0 selected, so the next digit replaces it.
    if (result == QLatin1String("-")) {
        r.text = QStringLiteral("-0");
        r.selStart = 1;
        r.selLength = 1;
        return r;
    }
    if (result == QString(DecimalSeparator)) {
        r.text = QStringLiteral("0") + DecimalSeparator + QStringLiteral("0");
        r.selStart = 2;
        r.selLength = 1;
        return r;
    }

    const QString s = cleaned(result);
    const Parsed p = onlyNumberCharacters(s) ? parseWhole(s) : Parsed{Parse::NotWhole, 0};
    bool toMin = false;
    bool toMax = false;
    switch (p.status) {
    // A nonzero digit after the separator makes the text not whole, so it resets to min like a
    // too-small value.
    case Parse::NotWhole:
    case Parse::TooSmall:
        toMin = true;
        break;
    case Parse::TooLarge:
        toMax = true;
        break;
    case Parse::Whole:
        toMin = p.value < settings.min;
        toMax = !toMin && p.value > settings.max;
        break;
    }
    if (toMin || toMax) {
        r.refused = true;
        r.showMessage = showsMessage(settings.errorMessage);
        // With range 0..100, typing "5" after "10" gives 105: the text becomes max formatted with
        // separators, all selected.
        r.text = format(toMin ? settings.min : settings.max, digits, true);
        r.selStart = 0;
        r.selLength = r.text.size();
        return r;
    }
    r.text = result;
    r.selStart = selStart + 1;
    r.selLength = 0;
    return r;
}

} // namespace NumIntRules
