/*
 * Turns a lunar month and day into a solar date by formatting them as a stored date text, marking
 * it lunar, and passing it to ThisYearDate with the official table and January 1 of that year.
 */
#include "LunarDates.h"

#include "customers/ThisYearDate.h"

QDate LunarDates::solarInYear(int year, int lunarMonth, int lunarDay)
{
    const QString stored = QStringLiteral("%1-%2-%3")
                               .arg(year, 4, 10, QLatin1Char('0'))
                               .arg(lunarMonth, 2, 10, QLatin1Char('0'))
                               .arg(lunarDay, 2, 10, QLatin1Char('0'));
    const std::optional<QString> solar
        = ThisYearDate(stored, QStringLiteral("음"), false, QDate(year, 1, 1), LunarMethod::OfficialTable);
    return solar ? QDate::fromString(*solar, QStringLiteral("yyyy-MM-dd")) : QDate();
}
