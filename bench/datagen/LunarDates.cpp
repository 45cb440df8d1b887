#include "LunarDates.h"

#include <QDateTime>
#include <memory>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace {

UDate noonOf(const QDate& date)
{
    return UDate(QDateTime(date, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
}

QDate dateOf(UDate moment)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(moment), Qt::UTC).date();
}

std::unique_ptr<icu::Calendar> koreanCalendar()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale("ko_KR@calendar=dangi"), status));
    if (U_FAILURE(status))
        return nullptr;
    calendar->setLenient(false);
    return calendar;
}

// The solar date of a lunar month and day in the lunar year that holds the
// given solar date.
QDate solarOf(icu::Calendar& calendar, const QDate& inLunarYear, int lunarMonth, int lunarDay)
{
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(noonOf(inLunarYear), status);
    if (U_FAILURE(status))
        return {};
    calendar.set(UCAL_IS_LEAP_MONTH, 0);
    calendar.set(UCAL_MONTH, lunarMonth - 1);
    calendar.set(UCAL_DATE, lunarDay);
    const UDate moment = calendar.getTime(status);
    return U_FAILURE(status) ? QDate() : dateOf(moment);
}

} // namespace

QDate LunarDates::solarInYear(int year, int lunarMonth, int lunarDay)
{
    static const std::unique_ptr<icu::Calendar> prototype = koreanCalendar();
    if (!prototype)
        return {};
    std::unique_ptr<icu::Calendar> calendar(prototype->clone());
    // The lunar new year falls between late January and late February, so
    // the middle of the year lies in the lunar year that begins in it.
    const QDate thisYear = solarOf(*calendar, QDate(year, 6, 30), lunarMonth, lunarDay);
    if (!thisYear.isValid() || thisYear.year() <= year)
        return thisYear;
    return solarOf(*calendar, QDate(year, 1, 1), lunarMonth, lunarDay);
}
