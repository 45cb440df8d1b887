/*
 * Turns stored numbers into grid text: money with no decimals and hours with two, both with comma
 * thousands groups, and plain values in Qt's general form with 15 significant digits.
 */
#include "DisplayText.h"

#include <cmath>

namespace {

// Digits grouped by three with ",": 1234567 -> "1,234,567".
QString groupThousands(const QString& digits)
{
    QString grouped;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // (n - i) % 3 == 0 marks a digit that starts a group of three: for "1234567", n is 7 and
        // commas go before i 1 and 4.
        if (i > 0 && (n - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits.at(i);
    }
    return grouped;
}

QString formatFixed(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // Rounding the magnitude makes halves go away from zero: -2.5 as money rounds 2.5 to 3, and
    // the sign is added back below.
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    const QString plain = QString::number(rounded, 'f', decimals);
    const qsizetype dot = plain.indexOf(QLatin1Char('.'));
    QString text = groupThousands(dot < 0 ? plain : plain.left(dot));
    if (dot >= 0)
        text += plain.mid(dot);
    // A value that rounds to zero shows no sign: -0.4 as money reads "0", not "-0".
    const bool negative = value < 0 && rounded != 0.0;
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace

QString FormatNumber(double value, DisplayFormat format)
{
    switch (format) {
    case DisplayFormat::Money:
    case DisplayFormat::MoneyHash:
        return formatFixed(value, 0);
    case DisplayFormat::Hours:
        return formatFixed(value, 2);
    case DisplayFormat::Plain:
        break;
    }
    return QString::number(value, 'g', 15);
}

QString DisplayValue(const FieldDef& field, const QVariant& value)
{
    if (value.isNull())
        return {};
    if (field.type == FieldType::Float || field.type == FieldType::Integer) {
        if (field.format != DisplayFormat::Plain)
            return FormatNumber(value.toDouble(), field.format);
    }
    return value.toString();
}
