#pragma once

#include <QDate>

// Lunar birthdays of the generated customers, as this year's solar dates.
class LunarDates
{
public:
    // The solar date of a lunar month and day in the given solar year, as the
    // program computes it; invalid when the day does not exist.
    static QDate solarInYear(int year, int lunarMonth, int lunarDay);
};
