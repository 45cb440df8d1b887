#include "ThisYearDate.h"

#include "LunarCalendar.h"
#include "common/DateText.h"

namespace {

QString yearText(int year)
{
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

std::optional<QString> lunarThisYear(int year, const QString& monthDay)
{
    QString solar = LunarToSolar(yearText(year) + monthDay);
    if (solar > yearText(year) + QLatin1String("-12-31"))
        solar = LunarToSolar(yearText(year - 1) + monthDay);
    // Empty only for a month or day that is not a number.
    if (solar.isEmpty())
        return std::nullopt;
    return solar;
}

} // namespace

std::optional<QString> ThisYearDate(const QString& storedDate, const QString& calendarFlag,
                                    const QDate& today)
{
    if (!IsValidDateText(storedDate))
        return std::nullopt;
    const QString monthDay = storedDate.mid(4, 6);
    if (calendarFlag == QStringLiteral("양"))
        return yearText(today.year()) + monthDay;
    if (calendarFlag == QStringLiteral("음"))
        return lunarThisYear(today.year(), monthDay);
    return std::nullopt;
}
