/*
 * Answers lunar-solar conversions from a compiled table holding one packed word per lunar year
 * from 1899. The words are unpacked once, on first use, into each year's lunar new year as a
 * Julian day, its leap month and its month-length bits. toLunar walks a year's months forward from
 * its new year, and toSolar adds up the lengths of the months before the wanted one. Both answer
 * only for solar dates within firstDay .. lastDay.
 */
#include "LunarTable.h"

#include <array>

namespace {

constexpr int firstYear = 1899;

// Layout of a word: see data/generate-lunar-table.mjs.
constexpr std::array<quint32, 152> yearWords{
#include "data/KoreanLunarYears.inc"
};

constexpr int yearCount = int(yearWords.size());

struct LunarYear
{
    qint64 newYear = 0; // Julian day of lunar 1-1
    int leap = 0;
    quint32 lengths = 0; // bit 12 first month, one bit per month in calendar order
};

struct Years
{
    std::array<LunarYear, yearCount> years{};
    qint64 first = 0;
    qint64 last = 0;

    Years()
    {
        for (int i = 0; i < yearCount; ++i) {
            const quint32 word = yearWords[std::size_t(i)];
            LunarYear& y = years[std::size_t(i)];
            // The bits above 16 are days after 1 January of the solar year, so a value of 31 puts
            // lunar 1-1 on 1 February; bits 13 .. 16 hold the leap month and bits 0 .. 12 the
            // lengths.
            y.newYear = QDate(firstYear + i, 1, 1).toJulianDay() + (word >> 17);
            y.leap = int((word >> 13) & 15);
            y.lengths = word & 0x1fff;
        }
        first = LunarTable::firstDay().toJulianDay();
        last = LunarTable::lastDay().toJulianDay();
    }
};

const Years& table()
{
    static const Years years;
    return years;
}

const LunarYear* yearOf(int year)
{
    const int index = year - firstYear;
    return index >= 0 && index < yearCount ? &table().years[std::size_t(index)] : nullptr;
}

int lengthAt(const LunarYear& year, int position)
{
    // Position 0 reads bit 12 and position 12 reads bit 0; a set bit is a 30-day month.
    return (year.lengths >> (12 - position)) & 1 ? 30 : 29;
}

// The place of a month in the year's calendar order (0 .. 12).
int positionOf(const LunarYear& year, int month, bool leap)
{
    // Example with leap 4: regular month 4 is position 3, leap month 4 is position 4, and month 5
    // is position 5.
    const bool afterLeap = year.leap != 0 && (month > year.leap || (leap && month == year.leap));
    return month - 1 + (afterLeap ? 1 : 0);
}

} // namespace

namespace LunarTable {

QDate firstDay()
{
    return QDate(1900, 1, 1);
}

QDate lastDay()
{
    return QDate(2050, 12, 31);
}

std::optional<LunarDate> toLunar(const QDate& solar)
{
    const Years& t = table();
    const qint64 day = solar.toJulianDay();
    if (!solar.isValid() || day < t.first || day > t.last)
        return std::nullopt;
    // The lunar year begins in January or February of its solar year.
    int year = solar.year();
    // A date before its solar year's lunar new year belongs to the lunar year before; starting the
    // table at 1899 keeps this lookup in range for early January 1900.
    if (day < yearOf(year)->newYear)
        --year;
    const LunarYear& y = *yearOf(year);
    qint64 start = y.newYear;
    const int months = y.leap ? 13 : 12;
    for (int position = 0; position < months; ++position) {
        const int length = lengthAt(y, position);
        if (day < start + length) {
            const bool leap = y.leap != 0 && position == y.leap;
            // Positions after the leap month are numbered one lower, so the leap month shares its
            // number with the month before it.
            const int month = position + 1 - (y.leap != 0 && position >= y.leap ? 1 : 0);
            return LunarDate{year, month, int(day - start) + 1, leap, length};
        }
        start += length;
    }
    // Not reached: the generating script checks that each year ends where the next begins.
    return std::nullopt;
}

std::optional<QDate> toSolar(int year, int month, int day, bool leap)
{
    const LunarYear* y = yearOf(year);
    if (!y || month < 1 || month > 12 || day < 1)
        return std::nullopt;
    // The leap flag is passed on only when the year's leap month has that number; otherwise the
    // regular month is used.
    const int position = positionOf(*y, month, leap && y->leap == month);
    qint64 start = y->newYear;
    for (int p = 0; p < position; ++p)
        start += lengthAt(*y, p);
    // The day is not checked against the month's length, so a day past the end lands in the
    // following month; only the table bounds limit the result.
    const qint64 result = start + day - 1;
    if (result < table().first || result > table().last)
        return std::nullopt;
    return QDate::fromJulianDay(result);
}

int leapMonth(int year)
{
    const LunarYear* y = yearOf(year);
    return y ? y->leap : 0;
}

} // namespace LunarTable
