#pragma once

#include <QDate>
#include <QString>
#include <optional>

// This year's solar date of a stored birthday or anniversary, by its calendar
// flag ("양" solar, "음" lunar); std::nullopt when nothing changes (an invalid
// stored date, or another flag).
//
// "양" gives the year of `today` with the stored month and day, unchecked (29
// February stays 29 February in a common year). "음" converts the stored month
// and day as a lunar date of this lunar year, or of the lunar year before when
// that conversion falls into next January, so the result lies in this solar
// year. For "음" the result depends only on the stored month and day and the
// year of `today`.
std::optional<QString> ThisYearDate(const QString& storedDate, const QString& calendarFlag,
                                    const QDate& today);
