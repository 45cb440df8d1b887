#pragma once

#include <QDate>
#include <QString>

// The Korean lunar calendar. Two ways to reckon it: the official table of
// LunarTable (the calendar Korea prints, the default), which falls back on
// the model outside its years; and the model alone, in local time (UTC+9),
// computed from NewMoon and the mean solar terms of SolarTerms. The two
// differ on about one day in a hundred: months whose new moon falls near
// midnight, and some leap months.

struct LunarDate
{
    int year = 0;
    int month = 0; // 1 .. 12
    int day = 0; // 1 .. 30
    bool leap = false; // an intercalary month, numbered like the month before
    int monthLength = 0; // 29 (small month) or 30 (large month)

    // "YYYY-MM-DD", the form LunarToSolar reads; the leap mark is not part of it.
    QString text() const;

    friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

enum class LunarMethod
{
    OfficialTable, // LunarTable within its years, the model outside them
    Astronomical, // the model alone
};

// The method a stored setting names: 1 the model alone, anything else the
// official table.
LunarMethod LunarMethodFromSetting(int setting);

// The lunar date of a solar date, by the official table.
LunarDate SolarToLunar(const QDate& date);
LunarDate SolarToLunar(const QDate& date, LunarMethod method);

// The solar date "YYYY-MM-DD" of the regular (not leap) lunar date "YYYY-MM-DD".
// A leap month of the same number also matches when the regular one is not
// found around the month's principal term. Day 30 of a 29-day month gives the
// first day of the next month.
//
// Empty when the text is not exactly 10 characters or a part is not a number;
// "0000-00-00" when the month is not 1 .. 12, the day not 1 .. 31, or no
// lunation near the month's principal term carries the month.
//
// This form uses the official table; the model alone answers as described.
QString LunarToSolar(const QString& lunarText);

// The same by either method. With `leapMonth` the leap month of that number
// is meant, and the regular month when the year has no such leap month.
QString LunarToSolar(const QString& lunarText, LunarMethod method, bool leapMonth = false);

// The zero date LunarToSolar gives for a month it cannot find.
inline constexpr const char* ZeroDateText = "0000-00-00";
