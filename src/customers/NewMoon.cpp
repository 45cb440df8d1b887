#include "NewMoon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace {

constexpr long double oneDay = 1.0L;
constexpr long double oneHour = 0.04166666666L;
constexpr long double oneMinute = 0.000694444L;

long double reduced(long double degrees)
{
    long double r = std::fmod(degrees, 360.0L);
    if (r < 0)
        r += 360.0L;
    return r;
}

// The sine through the angle's nearest right angle, so that the library
// only ever sees arguments within 45 degrees: its own reduction of larger
// arguments took most of the time of a conversion. fmod is exact, and so is
// taking off a multiple of 90 from an angle below 360.
long double sinDeg(long double degrees)
{
    const long double turn = reduced(degrees);
    const int quadrants = int((turn + 45.0L) / 90.0L);
    const long double radians = (turn - 90.0L * quadrants) * std::numbers::pi_v<long double> / 180.0L;
    switch (quadrants % 4) {
    case 0:
        return std::sin(radians);
    case 1:
        return std::cos(radians);
    case 2:
        return -std::sin(radians);
    default:
        return -std::cos(radians);
    }
}

CivilMinute epoch()
{
    return CivilMinute::fromDate(1995, 12, 31);
}

// 1995-12-31 00:00 universal time is 09:00 local time.
CivilMinute localInstant(long double x)
{
    return epoch().addMinutes(qint64(std::trunc((x + 0.375L) * 1440.0L)));
}

// Elongation near 0 seen as one continuous scale across the new moon: just
// before it a negative number, just after it a number above 360.
long double belowNewMoon(long double e)
{
    return e > 180.0L ? e - 360.0L : e;
}

long double aboveNewMoon(long double e)
{
    return e < 180.0L ? e + 360.0L : e;
}

// The loop `while (keep(elongation(x))) x += step;` over at most a few
// hours, done with far fewer evaluations. Within a few days the elongation
// grows strictly with time, so along the steps `passed` is false up to one
// step and true from there on; while it is false `keep` holds. That step is
// found by doubling and halving the number of steps, the positions being
// added up one step after another as in the plain loop. From it the plain
// loop finishes, so a step that jumps over the window where the loop stops
// goes on exactly as the plain loop would.
template <typename Keep, typename Passed>
long double stepWhile(long double x, long double step, Keep keep, Passed passed)
{
    constexpr std::size_t maxSteps = 256;
    std::vector<long double> xs{x};
    auto position = [&](std::size_t k) {
        while (xs.size() <= k)
            xs.push_back(xs.back() + step);
        return xs[k];
    };
    if (!passed(NewMoon::elongation(x))) {
        std::size_t low = 0; // not passed
        std::size_t high = 1;
        while (high <= maxSteps && !passed(NewMoon::elongation(position(high)))) {
            low = high;
            high *= 2;
        }
        if (high <= maxSteps) {
            while (high - low > 1) {
                const std::size_t mid = (low + high) / 2;
                (passed(NewMoon::elongation(position(mid))) ? high : low) = mid;
            }
            x = position(high);
        }
    }
    while (keep(NewMoon::elongation(x)))
        x += step;
    return x;
}

// The elongation grows by less than this in a day anywhere in the model
// (about 11 to 13.5 degrees), so this many whole days can be skipped without
// passing a threshold that is `degrees` away.
constexpr long double fastestDailyGain = 15.5L;

long double safeDays(long double degrees)
{
    return degrees > 0 ? std::floor(degrees / fastestDailyGain) : 0.0L;
}

// `while (elongation(x) > limit) x -= 1 day;` from a point of the same
// lunation, with the days that cannot reach the limit skipped.
long double backDaysTo(long double x, long double limit)
{
    long double e = NewMoon::elongation(x);
    while (e > limit) {
        x -= std::max(oneDay, safeDays(e - limit));
        e = NewMoon::elongation(x);
    }
    return x;
}

// Steps back from x, where the elongation is at most 13.5, to the minute
// before the new moon.
long double backToNewMoon(long double x)
{
    x = stepWhile(
        x, -oneHour, [](long double e) { return e > 1.0L; },
        [](long double e) { return belowNewMoon(e) <= 1.0L; });
    return stepWhile(
        x, -oneMinute, [](long double e) { return e < 359.99L; },
        [](long double e) { return belowNewMoon(e) < 0.0L; });
}

// Steps forward from x to the minute after the next new moon; dayLimit is
// the elongation below which whole days are stepped.
long double forwardToNewMoon(long double x, long double dayLimit)
{
    for (long double e = NewMoon::elongation(x); e < dayLimit; e = NewMoon::elongation(x))
        x += std::max(oneDay, safeDays(dayLimit - e));
    x = stepWhile(
        x, oneHour, [](long double e) { return e < 359.0L; },
        [](long double e) { return aboveNewMoon(e) >= 359.0L; });
    return stepWhile(
        x, oneMinute, [](long double e) { return e > 0.01L; },
        [](long double e) { return aboveNewMoon(e) >= 360.0L; });
}

} // namespace

long double NewMoon::elongation(long double x)
{
    const long double ls = 0.98564736L * x + 278.956807L;
    const long double ms = ls - (0.00004708L * x + 282.869498L);
    const long double sun = reduced(ls + 1.919L * sinDeg(ms) + 0.02L * sinDeg(2 * ms));

    const long double lm = 13.17639648L * x + 27.836584L;
    const long double mm = lm - (0.11140356L * x + 280.425774L);
    const long double f = lm - (202.489407L - 0.05295377L * x);
    const long double moon = reduced(
        lm + 5.068889L * sinDeg(mm) + 0.146111L * sinDeg(2 * mm) + 0.01L * sinDeg(3 * mm)
        - 0.238056L * sinDeg(ms) - 0.087778L * sinDeg(mm + ms) + 0.048889L * sinDeg(mm - ms)
        - 0.129722L * sinDeg(2 * f) - 0.011111L * sinDeg(2 * f - mm) - 0.012778L * sinDeg(2 * f + mm));
    return reduced(moon - sun);
}

NewMoon::Lunation NewMoon::around(const CivilMinute& date)
{
    // A conversion looks at the same few lunations again and again (a month
    // is checked against the months before it), so each day's answer is kept.
    constexpr std::size_t maxRemembered = 4096;
    thread_local std::unordered_map<qint64, Lunation> remembered;
    const qint64 dayNumber = date.dayNumber();
    if (const auto found = remembered.find(dayNumber); found != remembered.end())
        return found->second;
    if (remembered.size() >= maxRemembered)
        remembered.clear();
    const Lunation lunation = computeAround(date);
    remembered.emplace(dayNumber, lunation);
    return lunation;
}

NewMoon::Lunation NewMoon::computeAround(const CivilMinute& date)
{
    const CivilMinute day = date.startOfDay();
    const long double x0 = static_cast<long double>(day.daysTo(epoch()));

    long double u = backToNewMoon(backDaysTo(x0, 13.5L));

    long double v = forwardToNewMoon(x0, 346.5L);

    Lunation lunation{localInstant(u), localInstant(v)};
    // A new moon later on the date itself begins the date's lunation.
    if (lunation.next.month() == day.month() && lunation.next.day() == day.day()) {
        lunation.start = lunation.next;
        lunation.next = localInstant(forwardToNewMoon(v, 347.0L));
    }
    return lunation;
}
