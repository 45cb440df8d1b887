#pragma once

#include <QDate>

// Korean lunar (dangi) dates converted to the solar calendar, through ICU's
// Korean calendar.
class LunarDates
{
public:
    // The solar date on which the lunar month and day fall in the given solar
    // year: the lunar year that begins in that solar year is tried first; when
    // its day falls into the next solar year (a late twelfth month), the lunar
    // year before it is taken. Invalid when the day does not exist.
    static QDate solarInYear(int year, int lunarMonth, int lunarDay);
};
