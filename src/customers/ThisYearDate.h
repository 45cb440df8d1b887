#pragma once

#include "LunarCalendar.h"

#include <QDate>
#include <QString>
#include <optional>

// The stored mark of a lunar birthday or anniversary in a leap month
// (`bYun`, `mYun`): "윤", empty otherwise.
QString LeapMonthMark();
bool IsLeapMonthMark(const QString& stored);

// This year's solar date of a stored birthday or anniversary, by its calendar
// flag ("양" solar, "음" lunar); std::nullopt when nothing changes (an invalid
// stored date, or another flag).
//
// "양" gives the year of `today` with the stored month and day, unchecked (29
// February stays 29 February in a common year). "음" converts the stored month
// and day as a lunar date of this lunar year, or of the lunar year before when
// that conversion falls into next January, so the result lies in this solar
// year. A leap-month date (`leapMonth`) falls in that year's leap month of
// the same number when the year has one, otherwise in the regular month. For
// "음" the result depends only on the stored month and day, the leap mark, the
// method and the year of `today`.
std::optional<QString> ThisYearDate(const QString& storedDate, const QString& calendarFlag, bool leapMonth,
                                    const QDate& today, LunarMethod method);
