#pragma once

#include <QString>
#include <QtGlobal>

// A local date-time to the minute on the proleptic Gregorian calendar with one
// extra rule: a year divisible by 4000 is a common year. Differences and sums
// are exact integer arithmetic on minutes since 0001-01-01 00:00.
class CivilMinute
{
public:
    CivilMinute() = default;

    // Month and day outside their ranges roll over (day 0 is the last day of
    // the month before), so any year, month and day give an instant.
    static CivilMinute fromDate(int year, int month, int day, int hour = 0, int minute = 0);
    static CivilMinute fromDayNumber(qint64 dayNumber);
    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);

    qint64 minutes() const { return m_minutes; }
    // Whole days since 0001-01-01 (that day is 0).
    qint64 dayNumber() const;
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;

    // The same instant at 00:00.
    CivilMinute startOfDay() const { return fromDayNumber(dayNumber()); }
    CivilMinute addMinutes(qint64 n) const { return fromMinutes(m_minutes + n); }
    CivilMinute addDays(qint64 n) const { return fromMinutes(m_minutes + n * minutesPerDay); }

    // this − other in minutes, and in days between the two dates.
    qint64 minutesTo(const CivilMinute& other) const { return m_minutes - other.m_minutes; }
    qint64 daysTo(const CivilMinute& other) const { return dayNumber() - other.dayNumber(); }

    // "YYYY-MM-DD", the year with four digits.
    QString dateText() const;

    friend bool operator==(const CivilMinute&, const CivilMinute&) = default;

    static constexpr qint64 minutesPerDay = 1440;

private:
    struct Ymd
    {
        int year;
        int month;
        int day;
    };

    static CivilMinute fromMinutes(qint64 minutes);
    static qint64 daysBeforeYear(int year);
    Ymd ymd() const;

    qint64 m_minutes = 0;
};
