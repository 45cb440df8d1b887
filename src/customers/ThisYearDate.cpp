/*
 * Gives a stored birthday or anniversary its solar date in this year. A solar date simply takes
 * today's year. A lunar date goes through LunarToSolar for this lunar year, or for the lunar year
 * before when that answer lands after 31 December.
 */
#include "ThisYearDate.h"

#include "common/DateText.h"

namespace {

QString yearText(int year)
{
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

std::optional<QString> lunarThisYear(int year, const QString& monthDay, bool leapMonth, LunarMethod method)
{
    QString solar = LunarToSolar(yearText(year) + monthDay, method, leapMonth);
    // Plain text comparison works because both sides are zero-padded YYYY-MM-DD; the zero date and
    // the empty text sort below the limit and are kept.
    if (solar > yearText(year) + QLatin1String("-12-31"))
        solar = LunarToSolar(yearText(year - 1) + monthDay, method, leapMonth);
    // Empty only for a month or day that is not a number.
    if (solar.isEmpty())
        return std::nullopt;
    return solar;
}

} // namespace

QString LeapMonthMark()
{
    return QStringLiteral("윤");
}

bool IsLeapMonthMark(const QString& stored)
{
    return stored.trimmed() == LeapMonthMark();
}

std::optional<QString> ThisYearDate(const QString& storedDate, const QString& calendarFlag, bool leapMonth,
                                    const QDate& today, LunarMethod method)
{
    if (!IsValidDateText(storedDate))
        return std::nullopt;
    // Takes the six characters after the year, as in "-MM-DD".
    const QString monthDay = storedDate.mid(4, 6);
    if (calendarFlag == QStringLiteral("양"))
        return yearText(today.year()) + monthDay;
    if (calendarFlag == QStringLiteral("음"))
        return lunarThisYear(today.year(), monthDay, leapMonth, method);
    return std::nullopt;
}
