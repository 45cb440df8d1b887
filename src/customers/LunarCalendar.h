#pragma once

#include <QDate>
#include <QString>

// The Korean lunar calendar in local time (UTC+9), computed from the model of
// NewMoon and the mean solar terms of SolarTerms.

struct LunarDate
{
    int year = 0;
    int month = 0; // 1 .. 12
    int day = 0; // 1 .. 30
    bool leap = false; // an intercalary month, numbered like the month before
    int monthLength = 0; // 29 (small month) or 30 (large month)

    friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// The lunar date of a solar date.
LunarDate SolarToLunar(const QDate& date);

// The solar date "YYYY-MM-DD" of the regular (not leap) lunar date "YYYY-MM-DD".
// A leap month of the same number also matches when the regular one is not
// found around the month's principal term. Day 30 of a 29-day month gives the
// first day of the next month.
//
// Empty when the text is not exactly 10 characters or a part is not a number;
// "0000-00-00" when the month is not 1 .. 12, the day not 1 .. 31, or no
// lunation near the month's principal term carries the month.
QString LunarToSolar(const QString& lunarText);

// The zero date LunarToSolar gives for a month it cannot find.
inline constexpr const char* ZeroDateText = "0000-00-00";
