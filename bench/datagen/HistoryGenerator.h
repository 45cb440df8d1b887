#pragma once

#include "DataRandom.h"
#include "DataSetRows.h"
#include "DayTexts.h"
#include "PointRates.h"

#include <vector>

// Makes the visits and product sales of the customers, day by day from each
// customer's registration up to today, and keeps the customer's totals in
// step with them: sales total, point balance, visit count, last visit and
// the counters of the ten categories.
class HistoryGenerator
{
public:
    HistoryGenerator(DataRandom& random, const DayTexts& days, const PointRates& rates);

    // How many of totalVisits each customer gets: more for active customers
    // and for those registered long ago.
    std::vector<int> visitCounts(const std::vector<CustomerRecord>& customers, int totalVisits);

    // The history of one customer, appended to visits and sales in date order;
    // sets the customer's totals.
    void generate(int customerIndex, CustomerRecord& customer, int visitCount, std::vector<VisitRow>& visits,
                  std::vector<SaleRow>& sales);

private:
    // Day and minute of each visit (day * 1440 + minute), in order.
    std::vector<int> visitMoments(int firstDay, int count);
    int designerFor(const CustomerRecord& customer);
    int visitorFor(const CustomerRecord& customer);
    // A treatment paid for; its points are added to the balance.
    VisitRow paidVisit(const CustomerRecord& customer, double& balance);
    // Now and then a regular gets a small treatment for points; false when
    // not this time or the balance is too small.
    bool complimentary(VisitRow& visit, double& balance);
    SaleRow productSale(const CustomerRecord& customer, const VisitRow& visit, double& balance);

    DataRandom& m_random;
    const DayTexts& m_days;
    const PointRates& m_rates;
};
