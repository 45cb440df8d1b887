#pragma once

#include "LunarCalendar.h"

#include <QDate>
#include <optional>

// The official Korean lunar calendar as a table of lunar years (month
// lengths, leap month, solar date of the new year), for the solar dates
// firstDay() .. lastDay(). Every answer is table arithmetic, no astronomy.
namespace LunarTable {

QDate firstDay(); // 1900-01-01
QDate lastDay(); // 2050-12-31

// The lunar date of a solar date; std::nullopt outside the table.
std::optional<LunarDate> toLunar(const QDate& solar);

// The solar date of lunar year, month (1 .. 12) and day (1 .. 30). `leap`
// asks for the leap month of that number and gives the regular month when
// the year has none of it. A day past the month's end runs on into the next
// month. std::nullopt when the result lies outside the table.
std::optional<QDate> toSolar(int year, int month, int day, bool leap);

// The number of the year's leap month, 0 when it has none or the table does
// not hold the year.
int leapMonth(int year);

} // namespace LunarTable
