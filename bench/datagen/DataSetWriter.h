#pragma once

#include "DataSetRows.h"
#include "DayTexts.h"
#include "TableInserter.h"
#include "common/Result.h"

#include <QSqlDatabase>
#include <functional>
#include <vector>

// Writes generated rows into the catalogue tables, many thousand rows per
// transaction through one prepared statement per table.
class DataSetWriter
{
public:
    DataSetWriter(QSqlDatabase db, const DayTexts& days, bool showProgress);

    Status writeCustomers(const std::vector<CustomerRecord>& customers);
    Status writeFamilies(const std::vector<CustomerRecord>& customers);
    // Visits and sales in the order given (the generator sorts them by date).
    Status writeVisits(const std::vector<VisitRow>& visits, const std::vector<CustomerRecord>& customers);
    Status writeSales(const std::vector<SaleRow>& sales, const std::vector<CustomerRecord>& customers);

private:
    // Runs fill(i) and stores the row, for i in [0, count), committing every
    // batch of rows.
    Status inBatches(const QString& label, qint64 count, TableInserter& inserter,
                     const std::function<void(qint64)>& fill);
    static QString visitorName(const CustomerRecord& customer, int visitor);

    QSqlDatabase m_db;
    const DayTexts& m_days;
    bool m_showProgress;
};
