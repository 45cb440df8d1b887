#include "SolarTerms.h"

namespace {

// 입춘, 우수, 경칩, 춘분, 청명, 곡우, 입하, 소만, 망종, 하지, 소서, 대서, 입추, 처서,
// 백로, 추분, 한로, 상강, 입동, 소설, 대설, 동지, 소한, 대한 and the next 입춘.
constexpr qint64 termMinutes[SolarTerms::termCount + 1] = {
    0,      21355,  42843,  64498,  86335,  108366, 130578, 152958, 175471, 198077, 220728, 243370, 265955,
    288432, 310767, 332928, 354903, 376685, 398290, 419736, 441060, 462295, 483493, 504693, 525949,
};

} // namespace

qint64 SolarTerms::offset(int k)
{
    Q_ASSERT(k >= 0 && k <= termCount);
    return termMinutes[k];
}

CivilMinute SolarTerms::referenceInstant()
{
    return CivilMinute::fromDate(1996, 2, 4, 22, 8);
}

SolarTerms::Month SolarTerms::monthOf(const CivilMinute& t)
{
    qint64 k = t.minutesTo(referenceInstant()) % yearMinutes;
    if (k < 0)
        k += yearMinutes;
    int index = 0;
    while (index < 11 && k >= termMinutes[2 * index + 2])
        ++index;
    const CivilMinute yearStart = t.addMinutes(-k);
    Month month;
    month.index = index;
    month.sectional = yearStart.addMinutes(termMinutes[2 * index]);
    month.principal = yearStart.addMinutes(termMinutes[2 * index + 1]);
    month.nextSectional = yearStart.addMinutes(termMinutes[2 * index + 2]);
    return month;
}

CivilMinute SolarTerms::ipchun(int year)
{
    return monthOf(CivilMinute::fromDate(year, 2, 15)).sectional;
}
