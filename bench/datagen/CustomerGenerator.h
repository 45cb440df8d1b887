#pragma once

#include "DataRandom.h"
#include "DataSetRows.h"
#include "DayTexts.h"
#include "KoreanNamePools.h"

// Makes the customers of a data set: names, contacts, birthdays (a third of
// them lunar), level, usual designer, memo and family. The totals of their
// history are left for the history generator.
class CustomerGenerator
{
public:
    // gonoWidth is the number of digits of every customer number.
    CustomerGenerator(DataRandom& random, const DayTexts& days, int gonoWidth);

    // The customer numbered index + 1, registered on the given day.
    CustomerRecord make(int index, int registryDay);

private:
    struct Anniversary
    {
        QString asEntered; // "YYYY-MM-DD" in its own calendar
        QString thisYear; // the solar date of this year
        QString calendar; // "양" or "음"
    };

    Anniversary anniversary(int year, bool lunar);
    int birthYear();
    // A family member's relation that fits the customer's age and the family so far.
    QString relationFor(int age, KoreanNamePools::Gender gender, const QList<FamilyMember>& family);
    void addContacts(CustomerRecord& c);
    void addFamily(CustomerRecord& c, KoreanNamePools::Gender gender, int birthYear);
    static QString levelOf(double activity);

    DataRandom& m_random;
    const DayTexts& m_days;
    int m_gonoWidth;
    int m_thisYear;
};
