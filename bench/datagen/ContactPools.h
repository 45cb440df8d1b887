#pragma once

#include "DataRandom.h"

#include <QString>

// Telephone numbers, addresses and e-mail addresses in Korean forms. The
// regions are real place names; the last three digits of a postal code and
// every telephone number are made up.
class ContactPools
{
public:
    struct Region
    {
        const char* address; // province, city or district, neighbourhood
        const char* areaCode; // telephone area code, "02" for Seoul
        const char* zipPrefix; // first three digits of the old six-digit postal code
        double weight;
    };

    static const Region& region(DataRandom& random);

    static QString mobile(DataRandom& random); // "010-XXXX-XXXX"
    // "02-XXX-XXXX", "02-XXXX-XXXX", "031-XXX-XXXX" ...
    static QString landline(DataRandom& random, const char* areaCode);
    static QString zipcode(DataRandom& random, const Region& region); // "123-456"
    // The part of an address after the neighbourhood: an apartment with
    // building and unit, or a lot number.
    static QString addressDetail(DataRandom& random);
    static QString email(DataRandom& random);
};
