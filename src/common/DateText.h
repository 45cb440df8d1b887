#pragma once

#include <QDate>
#include <QString>

// Dates, months and weekdays as the program stores and shows them.

// "일", "월", "화", "수", "목", "금", "토" for Sunday to Saturday; empty for an
// invalid date.
QString WeekdayLetter(const QDate& date);

// The date as "YYYY-MM-DD"; empty for an invalid date.
QString FormatDay(const QDate& date);

// The date as "YYYY-MM"; empty for an invalid date.
QString FormatMonth(const QDate& date);

// True when s, after removing every blank, is longer than 9 bytes (CP949) and s
// itself converts to a date in the program's date format "yyyy-mm-dd".
//
// Converting is lenient the way counter staff type dates: blanks are allowed
// before and after each number and separator, the year has 1 to 4 digits and
// the month and day 1 or 2 digits, and the three must form a real calendar
// date (year 1 .. 9999). So "2024-1-5" converts, but it is refused by the
// length check (8 bytes); " 2024-01-05 " and "2024 - 01 - 05" are accepted.
// A two-part text without a year and two-digit years are not dates here.
bool IsValidDateText(const QString& s);
