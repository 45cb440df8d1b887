#pragma once

#include <QDate>
#include <QString>
#include <vector>

// The stored texts of every day of a history ("YYYY-MM-DD", "YYYY-MM", the
// weekday letter) and of every minute of a day ("hh:mm"), made once so that
// millions of rows do not format dates again and again.
class DayTexts
{
public:
    // Days first .. last, numbered from 0.
    DayTexts(const QDate& first, const QDate& last);

    int dayCount() const { return int(m_days.size()); }
    QDate date(int day) const { return m_first.addDays(day); }
    int dayOf(const QDate& date) const { return int(m_first.daysTo(date)); }

    const QString& dayText(int day) const { return m_days.at(day).date; }
    const QString& monthText(int day) const { return m_days.at(day).month; }
    const QString& weekdayText(int day) const { return m_days.at(day).weekday; }
    bool isWeekend(int day) const { return m_days.at(day).weekend; }

    const QString& timeText(int minuteOfDay) const { return m_minutes.at(minuteOfDay); }

private:
    struct Day
    {
        QString date;
        QString month;
        QString weekday;
        bool weekend = false;
    };

    QDate m_first;
    std::vector<Day> m_days;
    std::vector<QString> m_minutes;
};
