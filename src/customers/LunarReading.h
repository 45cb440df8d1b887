#pragma once

#include "common/Result.h"

#include <QString>

// The birthday calculator's reading of one typed date: a solar date as a
// lunar date, or a lunar date (regular or leap month) as a solar date, by
// the official table and, when it answers otherwise, by the astronomical
// model too.
struct LunarReading
{
    QString official; // e.g. "음력 2023-02-29 윤달", "양력 2023-04-19"
    QString astronomical; // empty when the model reads the date the same way

    friend bool operator==(const LunarReading&, const LunarReading&) = default;
};

// `date` is "YYYY-MM-DD"; `calendarFlag` "양" or "음"; `leapMonth` asks for
// the leap month of a lunar date. A date that is not a valid date (a lunar
// one: not a month 1 .. 12 and day 1 .. 30) is refused with a Korean message.
Result<LunarReading> ReadLunarDate(const QString& date, const QString& calendarFlag, bool leapMonth);
