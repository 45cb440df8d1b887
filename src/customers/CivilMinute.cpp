/*
 * Counts time as minutes since 0001-01-01 00:00 and turns dates into that count and back. Floor
 * division keeps days, hours and minutes right for instants before that start.
 */
#include "CivilMinute.h"

namespace {

// Rounds toward minus infinity: for (-7, 2), -3 becomes -4 since the remainder is nonzero and the
// signs differ; floorMod(-7, 2) is then 1.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

qint64 floorMod(qint64 a, qint64 b)
{
    return a - floorDiv(a, b) * b;
}

// 365 days a year plus the leap days of 4000 years: 1000 by four, less 40 by 100, plus 10 by 400,
// less one by 4000, 1460969 in all.
constexpr qint64 daysPer4000Years = 4000 * 365 + 1000 - 40 + 10 - 1;

} // namespace

bool CivilMinute::isLeapYear(int year)
{
    if (floorMod(year, 4) != 0)
        return false;
    // Checked before the century rules because 4000 is also divisible by 400.
    if (floorMod(year, 4000) == 0)
        return false;
    return floorMod(year, 100) != 0 || floorMod(year, 400) == 0;
}

int CivilMinute::daysInMonth(int year, int month)
{
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year))
        return 29;
    return lengths[month - 1];
}

qint64 CivilMinute::daysBeforeYear(int year)
{
    const qint64 y = qint64(year) - 1;
    // Days from 0001-01-01 to the first of `year`: year 1 gives 0, year 2 gives 365.
    return 365 * y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400) - floorDiv(y, 4000);
}

CivilMinute CivilMinute::fromMinutes(qint64 minutes)
{
    CivilMinute t;
    t.m_minutes = minutes;
    return t;
}

CivilMinute CivilMinute::fromDayNumber(qint64 dayNumber)
{
    return fromMinutes(dayNumber * minutesPerDay);
}

CivilMinute CivilMinute::fromDate(int year, int month, int day, int hour, int minute)
{
    // Bring the month into 1 .. 12 first; the day then counts from its first.
    const qint64 monthIndex = qint64(year) * 12 + (month - 1);
    // Month 13 of 2024 gives index 24300, so year 2025, month 1; month 0 gives December of the
    // year before.
    const int y = int(floorDiv(monthIndex, 12));
    const int m = int(floorMod(monthIndex, 12)) + 1;
    qint64 days = daysBeforeYear(y);
    for (int i = 1; i < m; ++i)
        days += daysInMonth(y, i);
    days += day - 1;
    return fromMinutes(days * minutesPerDay + qint64(hour) * 60 + minute);
}

qint64 CivilMinute::dayNumber() const
{
    return floorDiv(m_minutes, minutesPerDay);
}

CivilMinute::Ymd CivilMinute::ymd() const
{
    const qint64 days = dayNumber();
    // An estimate from the mean year, then corrected by whole years.
    int year = int(floorDiv(days * 4000, daysPer4000Years)) + 1;
    // Day 0 estimates year 1; the loops then move by whole years until daysBeforeYear(year) <=
    // days < daysBeforeYear(year + 1).
    while (daysBeforeYear(year) > days)
        --year;
    while (daysBeforeYear(year + 1) <= days)
        ++year;
    int rest = int(days - daysBeforeYear(year));
    int month = 1;
    while (rest >= daysInMonth(year, month)) {
        rest -= daysInMonth(year, month);
        ++month;
    }
    return {year, month, rest + 1};
}

int CivilMinute::year() const
{
    return ymd().year;
}

int CivilMinute::month() const
{
    return ymd().month;
}

int CivilMinute::day() const
{
    return ymd().day;
}

int CivilMinute::hour() const
{
    return int(floorMod(m_minutes, minutesPerDay) / 60);
}

int CivilMinute::minute() const
{
    return int(floorMod(m_minutes, 60));
}

QString CivilMinute::dateText() const
{
    const Ymd d = ymd();
    return QStringLiteral("%1-%2-%3")
        .arg(d.year, 4, 10, QLatin1Char('0'))
        .arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.day, 2, 10, QLatin1Char('0'));
}
