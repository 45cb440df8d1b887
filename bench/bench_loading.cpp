// Loading one customer's family, visits and sales, as the main window does
// when a customer is selected: the data module's detail grids follow the
// customer and every cell of every row is read from them (the grids read
// their rows a page at a time), against the three SELECTs of those rows run
// through the sqlite3 C API.

#include "BenchDataSet.h"
#include "RawStatement.h"
#include "data/TDm.h"

#include <benchmark/benchmark.h>

namespace {

const char* const details[][2] = {{"Gomast2", "igono"}, {"Inout", "IGONO_GDATE"}, {"Sales", "IGONO_GDATE"}};

int readAllCells(const CatalogueQueryModel& model)
{
    const int rows = model.rowCount();
    const int columns = model.columnCount();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            benchmark::DoNotOptimize(model.data(model.index(row, column), Qt::EditRole));
    }
    return rows;
}

void BM_LoadCustomerQt(benchmark::State& state)
{
    const BenchDataSet& data = BenchDataSet::instance();
    TDm& dm = data.dataModule();
    const QStringList& numbers = data.numbers();
    CatalogueQueryModel* const models[] = {dm.DbGomast2(), dm.DbInout(), dm.DbSales()};
    qsizetype next = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        dm.followMaster(QStringLiteral("GoMast"), numbers.at(next++ % numbers.size()));
        for (CatalogueQueryModel* model : models) {
            if (!model->lastErrorText().isEmpty()) {
                state.SkipWithError(qPrintable(model->lastErrorText()));
                return;
            }
            rows += readAllCells(*model);
        }
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

void BM_LoadCustomerRaw(benchmark::State& state)
{
    const BenchDataSet& data = BenchDataSet::instance();
    const std::vector<std::string>& numbers = data.rawNumbers();
    std::vector<std::unique_ptr<RawStatement>> statements;
    for (const auto& [table, index] : details) {
        statements.push_back(std::make_unique<RawStatement>(
            data.raw(),
            BenchDataSet::detailStatement(QLatin1String(table), QLatin1String(index)).toStdString()));
        if (!statements.back()->isValid()) {
            state.SkipWithError(statements.back()->error().c_str());
            return;
        }
    }
    std::size_t next = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        const std::string& number = numbers[next++ % numbers.size()];
        for (const auto& statement : statements) {
            statement->bindText(number);
            const int read = statement->readAllRows();
            if (read < 0) {
                state.SkipWithError("engine error");
                return;
            }
            rows += read;
        }
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_LoadCustomerQt)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(BenchDataSet::sampleSize);
BENCHMARK(BM_LoadCustomerRaw)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(BenchDataSet::sampleSize);
