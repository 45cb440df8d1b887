/*
 * Formats every day from first to last inclusive, and every minute of a day, once, so each later
 * lookup is a plain index.
 */
#include "DayTexts.h"

#include "common/DateText.h"

#include <QTime>

DayTexts::DayTexts(const QDate& first, const QDate& last)
    : m_first(first)
{
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        const int weekday = d.dayOfWeek();
        // dayOfWeek counts Monday as 1, so 6 and 7 mark Saturday and Sunday.
        m_days.push_back({FormatDay(d), FormatMonth(d), WeekdayLetter(d), weekday == 6 || weekday == 7});
    }
    m_minutes.reserve(24 * 60);
    for (int m = 0; m < 24 * 60; ++m)
        m_minutes.push_back(QTime(m / 60, m % 60).toString(QStringLiteral("hh:mm")));
}
