/*
 * run validates the options, prepares the home folder as the program does at start-up, and
 * requires the main tables to be empty. It then reads the point rates, widens the customer number
 * to six digits when there are more than 99,999 customers, and writes the designers. Next it
 * generates every customer, visit and sale in memory, bulk-writes them, and rebuilds the daily
 * totals. The account book comes last, from a second DataRandom seeded with seed + 1. The
 * designers, customers and history all draw from one DataRandom, in that order. Each step returns
 * a Status, and the first failure is returned immediately.
 */
#include "DataGenerator.h"

#include "AccountGenerator.h"
#include "ContactPools.h"
#include "CustomerGenerator.h"
#include "DataSetWriter.h"
#include "HistoryGenerator.h"
#include "PointRates.h"
#include "Progress.h"
#include "app/StartupSequence.h"
#include "common/Clock.h"
#include "data/DailyTotals.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/TableCatalogue.h"
#include "settings/ProgramFolders.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <functional>

namespace {

template <typename Row> void sortByTime(std::vector<Row>& rows)
{
    // Rows are ordered by day, then by minute. Rows with equal times keep the order in which they
    // were generated, which follows the customer order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.day != b.day ? a.day < b.day : a.minute < b.minute;
    });
}

} // namespace

DataGenerator::DataGenerator(DataGeneratorOptions options)
    : m_options(std::move(options))
{
}

Status DataGenerator::requireEmpty(const QSqlDatabase& db)
{
    // A query error is returned as its message. A count above zero in any of these five tables
    // refuses the whole run.
    for (const char* name : {"GoMast", "Gomast2", "Inout", "Sales", "Damdang"}) {
        QSqlQuery query(db);
        const QString statement = QStringLiteral("SELECT COUNT(*) FROM %1")
                                      .arg(SqlDialect::quoted(TableCatalogue::get(name).name));
        if (!query.exec(statement) || !query.next())
            return Status::failure(query.lastError().text());
        if (query.value(0).toLongLong() > 0)
            return Status::failure(
                QStringLiteral("the data folder already holds rows in %1; use an empty home")
                    .arg(QLatin1String(name)));
    }
    return Status::success();
}

Status DataGenerator::writeDesigners(const QSqlDatabase& db, DataRandom& random)
{
    RowStore store(db);
    const TableDef& damdang = TableCatalogue::get(QStringLiteral("Damdang"));
    const QStringList& names = SalonPools::designers();
    for (int i = 0; i < names.size(); ++i) {
        const ContactPools::Region& region = ContactPools::region(random);
        // The code is i + 1 in four digits. Each designer gets a landline from a freshly drawn
        // region and an address from that same region.
        const QVariantMap row{{"Code", QString::number(i + 1).rightJustified(4, QLatin1Char('0'))},
                              {"Name", names.at(i)},
                              {"Tel", ContactPools::landline(random, region.areaCode)},
                              {"Hp", ContactPools::mobile(random)},
                              {"Addr1", QString::fromUtf8(region.address)},
                              {"Addr2", ContactPools::addressDetail(random)},
                              {"aKey", -1}};
        if (const Result<qint64> r = store.insert(damdang, row); !r)
            return r.status();
    }
    return Status::success();
}

Status DataGenerator::setNumberLength(const QSqlDatabase& db, int digits)
{
    const TableDef& setup = TableCatalogue::get(QStringLiteral("Setup"));
    QSqlQuery query(db);
    // The statement has no WHERE clause, so it sets ReadEnd in every Setup row.
    query.prepare(QStringLiteral("UPDATE %1 SET %2 = ?")
                      .arg(SqlDialect::quoted(setup.name), SqlDialect::quoted(setup.field("ReadEnd")->name)));
    query.addBindValue(digits);
    if (!query.exec())
        return Status::failure(query.lastError().text());
    return Status::success();
}

Result<QString> DataGenerator::prepareStore(DataStore& store) const
{
    // The program folder is made, then set with a trailing separator before PrepareDataStore runs.
    if (!QDir().mkpath(m_options.home))
        return Result<QString>::failure(QStringLiteral("cannot create %1").arg(m_options.home));
    const QString programFolder = ProgramFolders::withTrailingSeparator(QDir(m_options.home).absolutePath());
    ProgramFolders::setProgramFolder(programFolder);
    const Result<PreparedData> prepared = PrepareDataStore(programFolder, store);
    if (!prepared)
        return Result<QString>::failure(prepared.error());
    if (Status s = requireEmpty(store.database()); !s)
        return Result<QString>::failure(s.error());
    // The prepared alias path becomes the data folder reported in the summary.
    return prepared->alias.path;
}

DataGenerator::Rows DataGenerator::generateRows(DataRandom& random, const DayTexts& days,
                                                const PointRates& rates, int width) const
{
    Rows rows;
    rows.customers.reserve(std::size_t(m_options.customers));
    CustomerGenerator customerGenerator(random, days, width);
    // Customers registered evenly over the years, in number order.
    const qint64 lastDay = days.dayCount() - 1;
    for (int i = 0; i < m_options.customers; ++i)
        rows.customers.push_back(
            customerGenerator.make(i, int(i * lastDay / std::max(1, m_options.customers))));

    HistoryGenerator historyGenerator(random, days, rates);
    // There is one visit count per customer, indexed like rows.customers, and generate uses it
    // below.
    const std::vector<int> counts = historyGenerator.visitCounts(rows.customers, m_options.visits);
    rows.visits.reserve(std::size_t(m_options.visits));
    // The capacity for sales is only an estimate of one eighth of the visits.
    rows.sales.reserve(std::size_t(m_options.visits / 8));
    Progress progress(QStringLiteral("history"), qint64(rows.customers.size()), m_options.showProgress);
    for (std::size_t i = 0; i < rows.customers.size(); ++i) {
        historyGenerator.generate(int(i), rows.customers[i], counts[i], rows.visits, rows.sales);
        progress.update(qint64(i + 1));
    }
    progress.finish();
    // Stored in the order they happened, as the salon's counter would have.
    sortByTime(rows.visits);
    sortByTime(rows.sales);
    return rows;
}

Status DataGenerator::writeRows(const QSqlDatabase& db, const DayTexts& days, const Rows& rows) const
{
    // A bulk load that can simply be run again: no waiting for the disk at
    // each commit, and a page cache large enough for the index updates.
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    // A negative cache_size is in KiB, so -262144 asks for 256 MiB.
    pragma.exec(QStringLiteral("PRAGMA cache_size=-262144"));
    DataSetWriter writer(db, days, m_options.showProgress);
    // The steps run in order and stop at the first failure. Families, visits and sales are written
    // after their customers, and the totals are rebuilt only once all rows are in.
    const std::function<Status()> steps[] = {
        [&] { return writer.writeCustomers(rows.customers); },
        [&] { return writer.writeFamilies(rows.customers); },
        [&] { return writer.writeVisits(rows.visits, rows.customers); },
        [&] { return writer.writeSales(rows.sales, rows.customers); },
        // The rows went in past RowStore: their takings are added up at once.
        [&] { return DailyTotals::rebuild(db); },
    };
    for (const auto& step : steps) {
        if (Status s = step(); !s)
            return s;
    }
    // Leave everything in the database file itself, not in its log.
    pragma.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return Status::success();
}

Status DataGenerator::writeAccounts(const QSqlDatabase& db, DataRandom& random, const QDate& today) const
{
    if (m_options.accounts <= 0)
        return Status::success();
    QSqlQuery transaction(db);
    // All account rows are written inside one BEGIN..COMMIT.
    transaction.exec(QStringLiteral("BEGIN"));
    if (Status s = AccountGenerator::write(db, random, today, m_options.accounts); !s)
        return s;
    if (!transaction.exec(QStringLiteral("COMMIT")))
        return Status::failure(transaction.lastError().text());
    QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return Status::success();
}

Result<GeneratedDataSummary> DataGenerator::run()
{
    using Failure = Result<GeneratedDataSummary>;
    // Negative counts, and visits with no customers, are rejected before anything is created on
    // disk.
    if (m_options.customers < 0 || m_options.visits < 0 || (m_options.customers == 0 && m_options.visits > 0))
        return Failure::failure(QStringLiteral("visits need at least one customer"));
    DataStore store(QStringLiteral("hanvara_datagen"));
    const Result<QString> dataFolder = prepareStore(store);
    if (!dataFolder)
        return Failure::failure(dataFolder.error());
    const QSqlDatabase db = store.database();
    const Result<PointRates> rates = PointRates::read(db);
    if (!rates)
        return Failure::failure(rates.error());
    const int width = gonoWidth(m_options.customers);
    // The Setup row is changed only when the width differs from the default of 5.
    if (Status s = width == 5 ? Status::success() : setNumberLength(db, width); !s)
        return Failure::failure(s.error());

    const QDate today = Clock::today();
    // The day range runs from historyYears years before today up to today.
    const DayTexts days(today.addYears(-historyYears), today);
    DataRandom random(m_options.seed);
    if (Status s = writeDesigners(db, random); !s)
        return Failure::failure(s.error());
    const Rows rows = generateRows(random, days, *rates, width);
    if (Status s = writeRows(db, days, rows); !s)
        return Failure::failure(s.error());
    // From a random sequence of its own, so that the rest of the data set
    // stays the same with or without an account book.
    DataRandom accountRandom(m_options.seed + 1);
    if (Status s = writeAccounts(db, accountRandom, today); !s)
        return Failure::failure(s.error());

    GeneratedDataSummary summary;
    summary.dataFolder = *dataFolder;
    summary.gonoWidth = width;
    summary.customers = qint64(rows.customers.size());
    // The family count is summed from the generated records rather than read back from the
    // database.
    for (const CustomerRecord& c : rows.customers)
        summary.familyMembers += c.family.size();
    summary.visits = qint64(rows.visits.size());
    summary.sales = qint64(rows.sales.size());
    summary.accounts = m_options.accounts;
    return summary;
}
