/*
 * Turns one typed date into the birthday calculator's reading. ReadLunarDate checks the text's
 * form and range, then readSolar or readLunar runs the conversion by both methods and formats each
 * answer in Korean. The model's answer is kept only when its text differs from the official one,
 * so the caller shows a second answer only where the two reckonings disagree.
 */
#include "LunarReading.h"

#include "LunarCalendar.h"
#include "LunarTable.h"

#include <QRegularExpression>

namespace {

const QString notADate = QStringLiteral("날짜를 YYYY-MM-DD 형식의 올바른 날짜로 입력하세요.");

QString lunarText(const LunarDate& lunar)
{
    QString text = QStringLiteral("음력 ") + lunar.text();
    if (lunar.leap)
        text += QStringLiteral(" 윤달");
    return text;
}

QString solarText(const QString& solar)
{
    return solar == QLatin1String(ZeroDateText) ? QStringLiteral("양력 날짜를 찾지 못했습니다")
                                                : QStringLiteral("양력 ") + solar;
}

LunarReading readSolar(const QDate& date)
{
    const QString official = lunarText(SolarToLunar(date, LunarMethod::OfficialTable));
    const QString model = lunarText(SolarToLunar(date, LunarMethod::Astronomical));
    // The formatted texts are compared, so a difference in the leap mark alone also keeps the
    // model's reading.
    return {official, model == official ? QString() : model};
}

LunarReading readLunar(const QString& date, bool leapMonth)
{
    const QString official = solarText(LunarToSolar(date, LunarMethod::OfficialTable, leapMonth));
    const QString model = solarText(LunarToSolar(date, LunarMethod::Astronomical, leapMonth));
    LunarReading reading{official, model == official ? QString() : model};
    // The parts are read by position; ReadLunarDate has already matched the four-two-two digit
    // form before calling here.
    const int year = date.left(4).toInt();
    const int month = date.mid(5, 2).toInt();
    // Outside the years of firstDay .. lastDay the official answer comes from the model, so no
    // leap-month note is added there.
    const bool tableYear = year >= LunarTable::firstDay().year() && year <= LunarTable::lastDay().year();
    // The rule of leap-month birthdays: in a year without that leap month
    // the regular month of the number counts.
    if (leapMonth && tableYear && LunarTable::leapMonth(year) != month)
        reading.official += QStringLiteral(" (%1년에는 윤%2월이 없어 %2월로 계산)").arg(year).arg(month);
    return reading;
}

} // namespace

Result<LunarReading> ReadLunarDate(const QString& date, const QString& calendarFlag, bool leapMonth)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!form.match(date).hasMatch())
        return Result<LunarReading>::failure(notADate);
    if (calendarFlag == QStringLiteral("양")) {
        const QDate solar = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
        if (!solar.isValid())
            return Result<LunarReading>::failure(notADate);
        return readSolar(solar);
    }
    // For a lunar date only the ranges are checked, up to day 30 in any month; LunarToSolar
    // handles day 30 of a 29-day month by running into the next month.
    const int month = date.mid(5, 2).toInt();
    const int day = date.mid(8, 2).toInt();
    if (month < 1 || month > 12 || day < 1 || day > 30)
        return Result<LunarReading>::failure(notADate);
    return readLunar(date, leapMonth);
}
