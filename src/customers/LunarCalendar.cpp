#include "LunarCalendar.h"

#include "LunarTable.h"
#include "NewMoon.h"
#include "SolarTerms.h"

#include <optional>

namespace {

struct LunarMonth
{
    int year = 0;
    int month = 0;
    bool leap = false;
};

// Containment of a solar term in a lunation is decided on month and day only.
bool onOrAfter(const CivilMinute& t, const CivilMinute& start)
{
    return t.month() == start.month() && t.day() >= start.day();
}

bool before(const CivilMinute& t, const CivilMinute& next)
{
    return t.month() == next.month() && t.day() < next.day();
}

LunarMonth monthOfLunation(const NewMoon::Lunation& lunation, int depth);

LunarMonth monthOfDate(const CivilMinute& date, int depth)
{
    return monthOfLunation(NewMoon::around(date), depth);
}

// One less, from month 1 to month 12 of the year before.
void previousMonthNumber(LunarMonth& m)
{
    if (m.month == 1) {
        m.month = 12;
        --m.year;
    } else {
        --m.month;
    }
}

// The lunation before confirms or corrects months whose principal term the
// mean solar terms may place one lunation off.
void checkAgainstLunationBefore(LunarMonth& m, const CivilMinute& start, int depth)
{
    const bool checked = (m.month >= 1 && m.month <= 5) || m.month == 12 || (m.leap && m.month == 11);
    // The chain ends within a year; the depth only guards against a model
    // that never leaves the checked months.
    if (!checked || depth > 24)
        return;
    const LunarMonth previous = monthOfDate(start.addMinutes(-2880), depth + 1);
    const int expected = m.month == 1 ? 12 : m.month - 1;
    if (previous.month == expected) {
        m.leap = false;
        return;
    }
    if (previous.month == m.month) {
        m.leap = true;
        return;
    }
    m.leap = false;
    previousMonthNumber(m);
}

LunarMonth monthOfLunation(const NewMoon::Lunation& lunation, int depth)
{
    const CivilMinute& n1 = lunation.start;
    const CivilMinute& n2 = lunation.next;

    const SolarTerms::Month solarMonth = SolarTerms::monthOf(n1);
    const int p = 2 * solarMonth.index + 1;
    const int pn = p + 2 > SolarTerms::termCount ? 1 : p + 2;
    qint64 gap = SolarTerms::offset(pn) - SolarTerms::offset(p);
    if (gap < 0)
        gap += SolarTerms::yearMinutes;
    const CivilMinute pt = solarMonth.principal;
    const CivilMinute pnext = pt.addMinutes(gap);

    const bool ptInside = onOrAfter(pt, n1) || before(pt, n2);
    const bool pnInside = before(pnext, n2) || onOrAfter(pnext, n1)
        || (pnext.month() > n1.month() && pnext.month() < n2.month());

    LunarMonth m;
    if (ptInside) {
        m.month = (p + 1) / 2;
    } else if (pnInside) {
        m.month = (pn + 1) / 2;
    } else {
        m.month = (p + 1) / 2;
        m.leap = true;
    }
    m.year = n1.year();
    if (m.month == 12 && n1.month() == 1)
        --m.year;
    checkAgainstLunationBefore(m, n1, depth);
    return m;
}

bool parseNumber(QStringView text, int& number)
{
    number = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        number = number * 10 + (c.unicode() - '0');
    }
    return true;
}

// "YYYY-MM-DD" without the cost of a date format: the table answers in well
// under a microsecond and the text should not take longer.
QString dayText(const QDate& date)
{
    QString text(10, QLatin1Char('-'));
    QChar* out = text.data();
    auto put = [](QChar* at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            at[i] = QLatin1Char(char('0' + value % 10));
    };
    put(out, date.year(), 4);
    put(out + 5, date.month(), 2);
    put(out + 8, date.day(), 2);
    return text;
}

LunarDate modelSolarToLunar(const QDate& date)
{
    const CivilMinute day = CivilMinute::fromDate(date.year(), date.month(), date.day());
    const NewMoon::Lunation lunation = NewMoon::around(day);
    const LunarMonth m = monthOfLunation(lunation, 0);
    LunarDate result;
    result.year = m.year;
    result.month = m.month;
    result.leap = m.leap;
    result.day = int(day.daysTo(lunation.start)) + 1;
    result.monthLength = int(lunation.next.daysTo(lunation.start));
    return result;
}

// Of the two lunations around the month's mean principal term, the first
// that carries the month; asked for a leap month, the second wins when it
// carries the month too.
QString modelLunarToSolar(int year, int month, int day, bool leapMonth)
{
    // The mean principal term of the month: 우수 for month 1 ... 대한 for month 12.
    const CivilMinute principal = SolarTerms::ipchun(year).addMinutes(SolarTerms::offset(2 * month - 1));
    const NewMoon::Lunation lunation = NewMoon::around(principal);
    std::optional<CivilMinute> found;
    for (const CivilMinute& start : {lunation.start, lunation.next}) {
        const LunarMonth m = monthOfDate(start, 0);
        if (m.year == year && m.month == month && (!found || leapMonth))
            found = start;
    }
    if (!found)
        return QString::fromLatin1(ZeroDateText);
    return found->startOfDay().addDays(day - 1).dateText();
}

} // namespace

QString LunarDate::text() const
{
    return QStringLiteral("%1-%2-%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

LunarMethod LunarMethodFromSetting(int setting)
{
    return setting == 1 ? LunarMethod::Astronomical : LunarMethod::OfficialTable;
}

LunarDate SolarToLunar(const QDate& date)
{
    return SolarToLunar(date, LunarMethod::OfficialTable);
}

LunarDate SolarToLunar(const QDate& date, LunarMethod method)
{
    if (method == LunarMethod::OfficialTable) {
        if (const std::optional<LunarDate> official = LunarTable::toLunar(date))
            return *official;
    }
    return modelSolarToLunar(date);
}

QString LunarToSolar(const QString& lunarText)
{
    return LunarToSolar(lunarText, LunarMethod::OfficialTable);
}

QString LunarToSolar(const QString& lunarText, LunarMethod method, bool leapMonth)
{
    if (lunarText.size() != 10)
        return {};
    int year = 0;
    int month = 0;
    int day = 0;
    const QStringView text(lunarText);
    if (!parseNumber(text.mid(0, 4), year) || !parseNumber(text.mid(5, 2), month)
        || !parseNumber(text.mid(8, 2), day))
        return {};
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return QString::fromLatin1(ZeroDateText);
    if (method == LunarMethod::OfficialTable) {
        if (const std::optional<QDate> official = LunarTable::toSolar(year, month, day, leapMonth))
            return dayText(*official);
    }
    return modelLunarToSolar(year, month, day, leapMonth);
}
