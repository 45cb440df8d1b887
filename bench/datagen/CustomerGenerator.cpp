/*
 * Builds one CustomerRecord per make call, with every value drawn from the shared DataRandom. The
 * year of the last day in DayTexts serves as "this year" for ages, wedding years and the this-year
 * dates of anniversaries. make fills in the number, name, activity and level, contacts, issue
 * count, birthday and possibly a wedding day, then the registry day, designer, message consent and
 * memo, and finally, for some customers, family members. addFamily asks relationFor for a relation
 * that fits the customer's age and the family so far, then takes the member's name and birth year
 * from a table of kin. Adding, removing or reordering any draw shifts the values of every later
 * field and every later customer.
 */
#include "CustomerGenerator.h"

#include "ContactPools.h"
#include "LunarDates.h"
#include "SalonPools.h"
#include "common/DateText.h"

#include <algorithm>

CustomerGenerator::CustomerGenerator(DataRandom& random, const DayTexts& days, int gonoWidth)
    : m_random(random)
    , m_days(days)
    , m_gonoWidth(gonoWidth)
    , m_thisYear(days.date(days.dayCount() - 1).year())
{
}

CustomerRecord CustomerGenerator::make(int index, int registryDay)
{
    CustomerRecord c;
    // Index 41 with width 5 gives "00042".
    c.gono = QString::number(index + 1).rightJustified(m_gonoWidth, QLatin1Char('0'));
    const KoreanNamePools::Gender gender = KoreanNamePools::gender(m_random);
    c.name = KoreanNamePools::fullName(m_random, gender);
    // Capped so that the most faithful regulars come about weekly.
    c.activity = std::min(m_random.activity(0.9), 8.0);
    c.level = levelOf(c.activity);
    addContacts(c);
    // The issue count is 0 half the time, 1 for 40 % and 2 for 10 %.
    c.issueCount = m_random.chance(0.5) ? 0 : m_random.chance(0.8) ? 1 : 2;

    const int born = birthYear();
    // A draw of 0 out of 0..2 makes about a third of birthdays lunar.
    const Anniversary birthday = anniversary(born, m_random.range(0, 2) == 0);
    c.birthday = birthday.asEntered;
    c.birthdayThisYear = birthday.thisYear;
    c.birthdayCalendar = birthday.calendar;
    // Only customers older than 28 can have a wedding day, and only a quarter of them do. The
    // wedding year is 24 to 40 years after birth but never later than this year, so for a
    // 30-year-old it falls 24 to 30 years after birth. Because the age is above 28, the upper
    // bound never drops below the lower one.
    if (m_thisYear - born > 28 && m_random.chance(0.25)) {
        const Anniversary wedding
            = anniversary(m_random.range(born + 24, std::min(born + 40, m_thisYear)), m_random.chance(0.15));
        c.marryday = wedding.asEntered;
        c.marrydayThisYear = wedding.thisYear;
        c.marrydayCalendar = wedding.calendar;
    }

    c.registryDay = registryDay;
    // An index into SalonPools::designers, drawn uniformly.
    c.designer = m_random.range(0, int(SalonPools::designers().size()) - 1);
    c.messagesAllowed = m_random.chance(0.85) ? QStringLiteral("허용") : QStringLiteral("거부");
    if (m_random.chance(0.1))
        c.memo = SalonPools::memo(m_random);
    if (m_random.chance(0.3))
        addFamily(c, gender, born);
    return c;
}

void CustomerGenerator::addContacts(CustomerRecord& c)
{
    // A single region supplies the home number, postal code and address so that they agree. The
    // work number draws a region of its own.
    const ContactPools::Region& region = ContactPools::region(m_random);
    if (m_random.chance(0.95))
        c.mobile = ContactPools::mobile(m_random);
    if (m_random.chance(0.6))
        c.tel = ContactPools::landline(m_random, region.areaCode);
    if (m_random.chance(0.15))
        c.workTel = ContactPools::landline(m_random, ContactPools::region(m_random).areaCode);
    c.zipcode = ContactPools::zipcode(m_random, region);
    c.address1 = QString::fromUtf8(region.address);
    if (m_random.chance(0.9))
        c.address2 = ContactPools::addressDetail(m_random);
    if (m_random.chance(0.25))
        c.email = ContactPools::email(m_random);
}

void CustomerGenerator::addFamily(CustomerRecord& c, KoreanNamePools::Gender gender, int birthYear)
{
    using Gender = KoreanNamePools::Gender;
    const QString ownFamilyName = c.name.left(c.name.size() - 2); // given names have two syllables
    const QString spouseFamilyName = KoreanNamePools::familyName(m_random);
    const Gender other = gender == Gender::Female ? Gender::Male : Gender::Female;
    const int members = m_random.range(1, 3);
    for (int i = 0; i < members; ++i) {
        FamilyMember m;
        // The relation is chosen before the kin table is built and is then matched against it by
        // name.
        m.relation = relationFor(m_thisYear - birthYear, gender, c.family);
        // Who the relation is: gender, family name and year of birth.
        struct Kin
        {
            const char* relation;
            Gender gender;
            QString familyName;
            int born;
        };
        // The table is rebuilt for each member, and every entry makes its draws even though only
        // one entry is used. This keeps the number of draws per member the same whichever relation
        // was chosen. Mother and spouse get family names of their own, while the other entries
        // take the customer's or the spouse's family name depending on gender.
        const Kin kin[] = {
            {"배우자", other, spouseFamilyName, birthYear + m_random.range(-4, 4)},
            {"딸", Gender::Female, gender == Gender::Male ? ownFamilyName : spouseFamilyName,
             birthYear + m_random.range(25, 36)},
            {"아들", Gender::Male, gender == Gender::Male ? ownFamilyName : spouseFamilyName,
             birthYear + m_random.range(25, 36)},
            {"어머니", Gender::Female, KoreanNamePools::familyName(m_random),
             birthYear - m_random.range(22, 35)},
            {"아버지", Gender::Male, ownFamilyName, birthYear - m_random.range(25, 38)},
            {"언니", Gender::Female, ownFamilyName, birthYear - m_random.range(1, 8)},
            {"동생", KoreanNamePools::gender(m_random), ownFamilyName, birthYear + m_random.range(1, 8)},
        };
        for (const Kin& k : kin) {
            if (m.relation != QString::fromUtf8(k.relation))
                continue;
            m.name = k.familyName + KoreanNamePools::givenName(m_random, k.gender);
            // Children and younger siblings can come out born after this year, for example a
            // 30-year-old's child at +25..36, so their birth year is capped at this year.
            const Anniversary birthday = anniversary(std::min(k.born, m_thisYear), m_random.range(0, 2) == 0);
            m.birthday = birthday.asEntered;
            m.birthdayThisYear = birthday.thisYear;
            m.birthdayCalendar = birthday.calendar;
        }
        if (m_random.chance(0.7))
            m.mobile = ContactPools::mobile(m_random);
        if (m_random.chance(0.2))
            m.workTel = ContactPools::landline(m_random, ContactPools::region(m_random).areaCode);
        c.family.append(m);
    }
}

QString CustomerGenerator::relationFor(int age, KoreanNamePools::Gender gender,
                                       const QList<FamilyMember>& family)
{
    // The younger-sibling relation is always present and is never removed below, so pick never
    // gets an empty list. Listing the spouse twice doubles its chance. Parents are offered only to
    // customers under 55, and spouse and children only to those aged 28 or over.
    QStringList relations{QStringLiteral("동생")};
    if (gender == KoreanNamePools::Gender::Female)
        relations << QStringLiteral("언니");
    if (age < 55)
        relations << QStringLiteral("어머니") << QStringLiteral("아버지");
    if (age >= 28)
        relations << QStringLiteral("배우자") << QStringLiteral("배우자") << QStringLiteral("딸")
                  << QStringLiteral("아들");
    // One spouse, one mother, one father.
    for (const FamilyMember& m : family) {
        // Relations that may occur only once are struck out once present. Siblings and children
        // may repeat.
        if (m.relation != QStringLiteral("동생") && m.relation != QStringLiteral("언니")
            && m.relation != QStringLiteral("딸") && m.relation != QStringLiteral("아들"))
            relations.removeAll(m.relation);
    }
    return m_random.pick(relations);
}

CustomerGenerator::Anniversary CustomerGenerator::anniversary(int year, bool lunar)
{
    const int month = m_random.range(1, 12);
    Anniversary a;
    a.calendar = lunar ? QStringLiteral("음") : QStringLiteral("양");
    // A lunar date is kept as entered, and its solar date in this year comes from LunarDates.
    if (lunar) {
        // Every lunar month has at least 29 days.
        const int day = m_random.range(1, 29);
        a.asEntered = QStringLiteral("%1-%2-%3")
                          .arg(year, 4, 10, QLatin1Char('0'))
                          .arg(month, 2, 10, QLatin1Char('0'))
                          .arg(day, 2, 10, QLatin1Char('0'));
        a.thisYear = FormatDay(LunarDates::solarInYear(m_thisYear, month, day));
        return a;
    }
    // The day is drawn within the real length of that month in the birth year.
    const QDate born(year, month, m_random.range(1, QDate(year, month, 1).daysInMonth()));
    a.asEntered = FormatDay(born);
    QDate thisYear(m_thisYear, month, born.day());
    if (!thisYear.isValid()) // 29 February outside a leap year
        thisYear = QDate(m_thisYear, 2, 28);
    a.thisYear = FormatDay(thisYear);
    return a;
}

int CustomerGenerator::birthYear()
{
    // Mostly between 20 and 55 years old, some younger and older.
    const double u = m_random.unit();
    // 8 % are aged 13..19, 80 % are 20..55 and 12 % are 56..80.
    const int age = u < 0.08 ? m_random.range(13, 19)
        : u < 0.88           ? m_random.range(20, 55)
                             : m_random.range(56, 80);
    return m_thisYear - age;
}

QString CustomerGenerator::levelOf(double activity)
{
    // Activity is log-normal with sigma 0.9: about 8 % VIP, 16 % gold.
    if (activity > 3.5)
        return QStringLiteral("VIP");
    if (activity > 1.88)
        return QStringLiteral("골드");
    return QStringLiteral("실버");
}
