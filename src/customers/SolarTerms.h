#pragma once

#include "CivilMinute.h"

// The 24 solar terms in a mean solar year of exactly 525949 minutes, counted
// from the 입춘 of 1996 (1996-02-04 22:08, Korean local time). Term k runs from
// 0 (입춘) to 24 (the next year's 입춘); even numbers are the sectional terms
// that begin a solar month, odd numbers the principal terms.
class SolarTerms
{
public:
    static constexpr qint64 yearMinutes = 525949;
    static constexpr int termCount = 24;

    // Minutes of term k (0 .. 24) after the year's 입춘.
    static qint64 offset(int k);
    static CivilMinute referenceInstant();

    // The solar month (0 .. 11, 0 begins at 입춘) that contains an instant,
    // with its sectional term, its principal term and the next sectional term.
    struct Month
    {
        int index = 0;
        CivilMinute sectional;
        CivilMinute principal;
        CivilMinute nextSectional;
    };
    static Month monthOf(const CivilMinute& t);

    // The 입춘 that begins the solar month containing 15 February of a year.
    static CivilMinute ipchun(int year);
};
