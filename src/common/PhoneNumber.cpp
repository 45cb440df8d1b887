#include "PhoneNumber.h"

#include "TextOps.h"

namespace {

// last := the last 4 digits of rest, middle := rest without them (both empty
// when rest has fewer than 4 digits, as LeftText and RightText give).
void splitRest(const QString& rest, PhoneNumberParts& parts)
{
    parts.last = RightText(rest, 4);
    parts.middle = LeftText(rest, int(rest.size()) - 4);
}

} // namespace

PhoneNumberParts SplitPhoneNumber(const QString& s)
{
    const QString digits = digitsOf(s);

    PhoneNumberParts parts;
    if (digits.size() <= 6)
        return parts;

    if (!digits.startsWith(QLatin1Char('0'))) {
        splitRest(digits, parts);
    } else if (digits.startsWith(QLatin1String("013"))) {
        parts.area = QStringLiteral("0130");
        splitRest(StripLeading(digits, QStringLiteral("0130"), 1), parts);
    } else if (digits.startsWith(QLatin1String("02"))) {
        parts.area = QStringLiteral("02");
        splitRest(digits.mid(2), parts);
    } else {
        parts.area = digits.left(3);
        splitRest(digits.mid(3), parts);
    }
    parts.ok = parts.middle.size() == 3 || parts.middle.size() == 4;
    return parts;
}
