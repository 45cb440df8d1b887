#pragma once

#include "DataRandom.h"

#include <QList>
#include <QString>

// Korean personal names: family names drawn by how common they are, and
// two-syllable given names for women and men (a salon's customers are
// mostly women).
class KoreanNamePools
{
public:
    enum class Gender
    {
        Female,
        Male
    };

    static QString familyName(DataRandom& random);
    static QString givenName(DataRandom& random, Gender gender);
    static Gender gender(DataRandom& random); // about 7 in 10 women

    static QString fullName(DataRandom& random, Gender gender)
    {
        return familyName(random) + givenName(random, gender);
    }
};
