/*
 * Spreads a total number of visits over the customers, then builds each customer's visits and
 * product sales. visitCounts hands out the visits by weight. generate draws sorted moments from
 * the registration day to the last day and makes each one a complimentary or a paid visit,
 * sometimes followed by a sale. It passes each visit and sale to VisitRecording and SaleRecording
 * to update a map of totals, which is copied into the customer at the end. A running point
 * balance, raised by paid visits and sales and lowered by complimentary ones, decides whether a
 * complimentary visit can happen. All draws come from the shared DataRandom, so the order of calls
 * fixes the data.
 */
#include "HistoryGenerator.h"

#include "salon/SaleRecording.h"
#include "salon/VisitRecording.h"

#include <algorithm>

namespace {

// A moment packs day and minute as day * 1440 + minute.
constexpr int minutesPerDay = 24 * 60;
constexpr int opening = 10 * 60; // the salon opens at 10:00
constexpr int lastStart = 20 * 60 + 50; // and takes its last customer at 20:50
constexpr double serviceShare = 0.07; // visits a regular gets for points
constexpr double saleShare = 0.10; // visits with a product sale
constexpr double remarkShare = 0.05;
const QString treatmentKind = QStringLiteral("시술");
const QString serviceKind = QStringLiteral("서비스");

} // namespace

HistoryGenerator::HistoryGenerator(DataRandom& random, const DayTexts& days, const PointRates& rates)
    : m_random(random)
    , m_days(days)
    , m_rates(rates)
{
}

std::vector<int> HistoryGenerator::visitCounts(const std::vector<CustomerRecord>& customers, int totalVisits)
{
    std::vector<int> counts(customers.size(), 0);
    if (customers.empty())
        return counts;
    const int lastDay = m_days.dayCount() - 1;
    std::vector<double> weights;
    weights.reserve(customers.size());
    for (const CustomerRecord& c : customers)
        weights.push_back(c.activity * (lastDay - c.registryDay + 30));
    const std::vector<double> cumulative = DataRandom::cumulative(weights);
    // Each of the totalVisits goes to one customer drawn by weight, so the counts add up to
    // totalVisits.
    for (int i = 0; i < totalVisits; ++i)
        ++counts[m_random.weighted(cumulative)];
    return counts;
}

std::vector<int> HistoryGenerator::visitMoments(int firstDay, int count)
{
    const int lastDay = m_days.dayCount() - 1;
    std::vector<int> moments;
    moments.reserve(count);
    while (int(moments.size()) < count) {
        // A weekend draw is always kept and a weekday draw only with chance 0.75, so each weekend
        // day comes up about 4/3 as often as a weekday.
        const int day = m_random.range(firstDay, lastDay);
        // Weekends are busier than weekdays.
        if (m_days.isWeekend(day) || m_random.chance(0.75))
            moments.push_back(day * minutesPerDay + m_random.range(opening, lastStart));
    }
    // Sorting puts the customer's visits in date order, which generate and the last visit day rely
    // on.
    std::sort(moments.begin(), moments.end());
    return moments;
}

int HistoryGenerator::designerFor(const CustomerRecord& customer)
{
    // With chance 0.8 the customer's own designer; otherwise any designer, which can also be that
    // one.
    return m_random.chance(0.8) ? customer.designer
                                : m_random.range(0, int(SalonPools::designers().size()) - 1);
}

int HistoryGenerator::visitorFor(const CustomerRecord& customer)
{
    // A family member comes with chance 0.15 when there is one; the result is a 1-based member
    // number.
    if (customer.family.isEmpty() || !m_random.chance(0.15))
        return 0;
    return m_random.range(1, int(customer.family.size()));
}

VisitRow HistoryGenerator::paidVisit(const CustomerRecord& customer, double& balance)
{
    const SalonPools::Treatment t = SalonPools::treatment(m_random);
    VisitRow v;
    v.category = std::int8_t(t.category);
    v.style = t.style;
    v.pay = t.price;
    v.payKind = SalonPools::payKind(m_random);
    if (v.payKind == SalonPools::PayKind::Card)
        v.cardCompany = &SalonPools::cardCompany(m_random);
    // Points are pay times a percent rate from PointRates for the level and pay kind: 30000 at a
    // rate of 5 gives 1500.
    v.point = v.pay * m_rates.treatmentRate(customer.level, v.payKind) / 100.0;
    balance += v.point;
    return v;
}

bool HistoryGenerator::complimentary(VisitRow& visit, double& balance)
{
    // On false the visit is left as it was, so the caller fills it with paidVisit instead.
    if (!m_random.chance(serviceShare))
        return false;
    const SalonPools::Treatment service = SalonPools::serviceTreatment(m_random);
    // A service that costs more than the balance is skipped, so this step never takes the balance
    // below zero.
    if (service.price > balance)
        return false;
    // Its price is taken from the points.
    visit.category = std::int8_t(service.category);
    visit.style = service.style;
    visit.pay = service.price;
    // Both pay and point hold the price; point is the amount of points spent.
    visit.point = service.price;
    visit.payKind = SalonPools::PayKind::Other;
    visit.service = true;
    balance -= visit.point;
    return true;
}

SaleRow HistoryGenerator::productSale(const CustomerRecord& customer, const VisitRow& visit, double& balance)
{
    SaleRow s;
    s.customer = visit.customer;
    s.day = visit.day;
    // The sale comes 5 to 40 minutes after the visit, capped at 23:59 so that it stays on the same
    // day.
    s.minute = std::int16_t(std::min(visit.minute + m_random.range(5, 40), minutesPerDay - 1));
    s.visitor = visit.visitor;
    s.designer = visit.designer;
    s.product = &SalonPools::product(m_random);
    s.outPay = s.product->price;
    s.payKind = SalonPools::payKind(m_random);
    if (s.payKind == SalonPools::PayKind::Card)
        s.cardCompany = &SalonPools::cardCompany(m_random);
    s.usePoint = s.outPay * m_rates.saleRate(customer.level, s.payKind) / 100.0;
    balance += s.usePoint;
    return s;
}

void HistoryGenerator::generate(int customerIndex, CustomerRecord& customer, int visitCount,
                                std::vector<VisitRow>& visits, std::vector<SaleRow>& sales)
{
    double balance = 0.0;
    // The customer's totals follow each visit and sale by the rules the
    // program records them with, so that they always add up to the history.
    QVariantMap totals{{QStringLiteral("Amount"), 0.0},
                       {QStringLiteral("Point"), 0.0},
                       {QStringLiteral("Incount"), 1.0},
                       {QStringLiteral("LastVisit"), m_days.dayText(customer.registryDay)}};
    for (int k = 1; k <= SalonPools::categoryCount; ++k)
        totals.insert(QStringLiteral("cnt%1").arg(k), 0);
    const auto apply = [&totals](const QVariantMap& changes) {
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            totals.insert(it.key(), it.value());
    };
    for (const int moment : visitMoments(customer.registryDay, visitCount)) {
        VisitRow v;
        // The complimentary draw comes first, so it decides whether this visit uses points before
        // a paid treatment is drawn.
        if (!complimentary(v, balance))
            v = paidVisit(customer, balance);
        v.customer = customerIndex;
        v.day = moment / minutesPerDay;
        v.minute = std::int16_t(moment % minutesPerDay);
        v.visitor = std::int8_t(visitorFor(customer));
        v.designer = std::int8_t(designerFor(customer));
        if (m_random.chance(remarkShare))
            v.remark = &SalonPools::remark(m_random);
        visits.push_back(v);
        // customerChanges is given the current totals, the visit's fields and its category, and
        // apply writes each entry of its result over totals.
        apply(VisitRecording::customerChanges(
            totals,
            {{QStringLiteral("Pay"), v.pay},
             {QStringLiteral("Point"), v.point},
             {QStringLiteral("Gjong"), v.service ? serviceKind : treatmentKind},
             {QStringLiteral("GDate"), m_days.dayText(v.day)}},
            v.category));

        if (m_random.chance(saleShare)) {
            sales.push_back(productSale(customer, v, balance));
            apply(SaleRecording::customerChanges(totals,
                                                 {{QStringLiteral("OutPay"), sales.back().outPay},
                                                  {QStringLiteral("UsePoint"), sales.back().usePoint},
                                                  {QStringLiteral("Gdate"), m_days.dayText(v.day)}}));
        }
    }
    // Incount started at 1 for registration, so that one is taken off to give the visits.
    customer.visits = totals.value(QStringLiteral("Incount")).toInt() - 1;
    // visits.back() is this customer's latest visit, since the moments are sorted and this call
    // appended them last; with no visits the day stays -1.
    customer.lastVisitDay = visitCount > 0 ? visits.back().day : -1;
    for (int k = 0; k < SalonPools::categoryCount; ++k)
        customer.categoryCounts[std::size_t(k)] = totals.value(QStringLiteral("cnt%1").arg(k + 1)).toInt();
    customer.amount = totals.value(QStringLiteral("Amount")).toDouble();
    customer.point = totals.value(QStringLiteral("Point")).toDouble();
}
