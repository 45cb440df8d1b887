#pragma once

#include "CivilMinute.h"

// The new moons around a date, found by stepping a simple model of the sun and
// the moon through days, hours and minutes. The arithmetic is long double
// (x87 extended precision on x86), as the steps only look at the thresholds.
class NewMoon
{
public:
    // The lunation that contains a date: the local instant of its new moon
    // and that of the next one.
    struct Lunation
    {
        CivilMinute start;
        CivilMinute next;
    };

    // Only the date of `date` counts, not its time.
    static Lunation around(const CivilMinute& date);

    // The moon's longitude minus the sun's, in degrees 0 <= value < 360, at x
    // days after 1995-12-31 00:00 universal time.
    static long double elongation(long double x);

private:
    static Lunation computeAround(const CivilMinute& date);
};
