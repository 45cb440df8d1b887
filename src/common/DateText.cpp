/*
 * Formats dates, months and weekday letters, and checks typed date text with a small scanner. The
 * scanner moves one position through the text, skips blanks before each part and fails on the
 * first part that is missing or too long.
 */
#include "DateText.h"

#include "Cp949.h"

namespace {

void skipBlanks(const QString& s, qsizetype& pos)
{
    while (pos < s.size() && s.at(pos) == QLatin1Char(' '))
        ++pos;
}

// Reads minDigits to maxDigits decimal digits behind optional blanks.
bool scanNumber(const QString& s, qsizetype& pos, int minDigits, int maxDigits, int& number)
{
    skipBlanks(s, pos);
    int digits = 0;
    number = 0;
    while (pos < s.size() && s.at(pos) >= QLatin1Char('0') && s.at(pos) <= QLatin1Char('9')) {
        // A fifth year digit or a third month or day digit fails at once, so a year never exceeds
        // 9999.
        if (++digits > maxDigits)
            return false;
        number = number * 10 + (s.at(pos).unicode() - '0');
        ++pos;
    }
    return digits >= minDigits;
}

bool scanSeparator(const QString& s, qsizetype& pos)
{
    skipBlanks(s, pos);
    if (pos < s.size() && s.at(pos) == QLatin1Char('-')) {
        ++pos;
        return true;
    }
    return false;
}

// The text in the program's date format, see IsValidDateText.
bool convertsToDate(const QString& s)
{
    qsizetype pos = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    if (!scanNumber(s, pos, 1, 4, year) || !scanSeparator(s, pos) || !scanNumber(s, pos, 1, 2, month)
        || !scanSeparator(s, pos) || !scanNumber(s, pos, 1, 2, day))
        return false;
    skipBlanks(s, pos);
    if (pos != s.size())
        return false;
    // "0000-01-01" scans but is refused by the year check.
    return year >= 1 && QDate(year, month, day).isValid();
}

} // namespace

QString WeekdayLetter(const QDate& date)
{
    static const char* const letters[7] = {"월", "화", "수", "목", "금", "토", "일"};
    if (!date.isValid())
        return {};
    // dayOfWeek gives 1 for Monday to 7 for Sunday, so the table starts with Monday.
    return QString::fromUtf8(letters[date.dayOfWeek() - 1]);
}

QString FormatDay(const QDate& date)
{
    if (!date.isValid())
        return {};
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString FormatMonth(const QDate& date)
{
    if (!date.isValid())
        return {};
    return date.toString(QStringLiteral("yyyy-MM"));
}

bool IsValidDateText(const QString& s)
{
    QString withoutBlanks = s;
    withoutBlanks.remove(QLatin1Char(' '));
    // Blanks don't count, so "2024-01-5" (9 bytes) fails and "2024 - 01 - 05" (10 bytes) passes.
    if (Cp949::byteLength(withoutBlanks) <= 9)
        return false;
    return convertsToDate(s);
}
