#pragma once

#include "DataSetRows.h"
#include "common/Result.h"
#include "data/DataStore.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <vector>

class DataRandom;
class DayTexts;
class PointRates;

struct DataGeneratorOptions
{
    QString home; // the program folder to prepare, as with --home
    int customers = 60;
    int visits = 600;
    int accounts = 0; // rows of the account book over the last year
    std::uint64_t seed = 1;
    bool showProgress = true;
};

struct GeneratedDataSummary
{
    QString dataFolder;
    int gonoWidth = 5;
    qint64 customers = 0;
    qint64 familyMembers = 0;
    qint64 visits = 0;
    qint64 sales = 0;
    qint64 accounts = 0;
};

// Fills an empty data folder with a salon's customers and six years of their
// history, up to today: prepares the folder the way the program does at
// start-up, then writes designers, customers, families, visits and sales.
// Customer numbers have 5 digits, or 6 for more than 99,999 customers (the
// Setup row's number length is then set to 6 as well).
class DataGenerator
{
public:
    static constexpr int historyYears = 6;

    explicit DataGenerator(DataGeneratorOptions options);

    Result<GeneratedDataSummary> run();

    static int gonoWidth(int customers) { return customers > 99999 ? 6 : 5; }

private:
    struct Rows
    {
        std::vector<CustomerRecord> customers;
        std::vector<VisitRow> visits;
        std::vector<SaleRow> sales;
    };

    // Prepares the home as the program does at start-up; the data folder.
    Result<QString> prepareStore(DataStore& store) const;
    Rows generateRows(DataRandom& random, const DayTexts& days, const PointRates& rates, int width) const;
    Status writeRows(const QSqlDatabase& db, const DayTexts& days, const Rows& rows) const;
    Status writeAccounts(const QSqlDatabase& db, DataRandom& random, const QDate& today) const;
    static Status requireEmpty(const QSqlDatabase& db);
    static Status writeDesigners(const QSqlDatabase& db, DataRandom& random);
    static Status setNumberLength(const QSqlDatabase& db, int digits);

    DataGeneratorOptions m_options;
};
