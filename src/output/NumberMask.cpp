/*
 * Formats numbers with report masks. format chooses the mask section by the value's sign and zero,
 * and applySection builds the digits from that section's placeholders, always from the absolute
 * value, then puts back the literal text found before the first and after the last placeholder.
 */
#include "NumberMask.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

QString applySection(double value, const QString& section)
{
    const qsizetype dot = section.indexOf(QLatin1Char('.'));
    const QString integerMask = dot < 0 ? section : section.left(dot);
    const QString decimalMask = dot < 0 ? QString() : section.mid(dot + 1);
    const bool grouped = integerMask.contains(QLatin1Char(','));
    int decimals = 0;
    int requiredDecimals = 0;
    // Each "0" or "#" after the dot adds a decimal, and a "0" makes all decimals up to it
    // required: "0.0#" gives 2 decimals, 1 required, so 1.5 prints "1.5" and 1.25 prints "1.25".
    for (QChar c : decimalMask) {
        if (c == QLatin1Char('0'))
            requiredDecimals = ++decimals;
        else if (c == QLatin1Char('#'))
            ++decimals;
    }
    const int requiredDigits = int(integerMask.count(QLatin1Char('0')));

    QString digits = QString::number(std::fabs(value), 'f', decimals);
    QString integerPart = digits.section(QLatin1Char('.'), 0, 0);
    QString decimalPart = decimals > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    // Trailing zeros beyond the required decimals are dropped: "1.50" with one required decimal
    // becomes "1.5".
    while (decimalPart.size() > requiredDecimals && decimalPart.endsWith(QLatin1Char('0')))
        decimalPart.chop(1);
    // A lone zero is dropped where the mask requires no integer digit, so 0.5 with "#.##" prints
    // ".5".
    if (integerPart == QLatin1String("0") && requiredDigits == 0)
        integerPart.clear();
    while (integerPart.size() < requiredDigits)
        integerPart.prepend(QLatin1Char('0'));
    if (grouped)
        for (qsizetype i = integerPart.size() - 3; i > 0; i -= 3)
            integerPart.insert(i, QLatin1Char(','));
    QString number = integerPart;
    if (!decimalPart.isEmpty())
        number += QLatin1Char('.') + decimalPart;

    // Literal characters before the first and after the last placeholder.
    static const QString placeholders = QStringLiteral("0#,.");
    // Characters between placeholders are not copied.
    qsizetype first = 0;
    while (first < section.size() && !placeholders.contains(section.at(first)))
        ++first;
    qsizetype last = section.size();
    while (last > first && !placeholders.contains(section.at(last - 1)))
        --last;
    return section.left(first) + number + section.mid(last);
}

} // namespace

QString NumberMask::format(double value, const QString& mask)
{
    const QStringList sections = mask.split(QLatin1Char(';'));
    // The second section receives the absolute value too, so it must write its own minus, as "-,0"
    // does.
    if (value == 0.0 && sections.size() >= 3)
        return applySection(value, sections.at(2));
    if (value < 0 && sections.size() >= 2)
        return applySection(value, sections.at(1));
    const QString text = applySection(value, sections.at(0));
    const bool nonZeroShown = std::any_of(
        text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
    // With one section a "-" is added only when a non-zero digit shows, so -0.004 with ",0.00"
    // prints "0.00", not "-0.00".
    return value < 0 && nonZeroShown ? QLatin1Char('-') + text : text;
}
