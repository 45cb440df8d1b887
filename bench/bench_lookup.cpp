// Customer lookup by number, as the register does when a number is typed or
// a card is read: the program's lookup and plain QSqlQuery reads against
// the sqlite3 C API.

#include "BenchDataSet.h"
#include "RawStatement.h"
#include "customers/CustomerLookup.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace {

void lookupWithQt(benchmark::State& state, bool forwardOnly)
{
    const BenchDataSet& data = BenchDataSet::instance();
    const QStringList& numbers = data.numbers();
    QSqlQuery query(data.database());
    query.setForwardOnly(forwardOnly);
    if (!query.prepare(BenchDataSet::lookupStatement())) {
        state.SkipWithError(qPrintable(query.lastError().text()));
        return;
    }
    const int columns = query.record().count();
    qsizetype next = 0;
    for (auto _ : state) {
        query.bindValue(0, numbers.at(next++ % numbers.size()));
        if (!query.exec() || !query.next()) {
            state.SkipWithError("customer not found");
            break;
        }
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(query.value(c));
    }
}

void BM_LookupQt(benchmark::State& state)
{
    lookupWithQt(state, false);
}

// The same with a forward-only query, which keeps no copy of the rows.
void BM_LookupQtForwardOnly(benchmark::State& state)
{
    lookupWithQt(state, true);
}

void BM_LookupRaw(benchmark::State& state)
{
    const BenchDataSet& data = BenchDataSet::instance();
    const std::vector<std::string>& numbers = data.rawNumbers();
    RawStatement statement(data.raw(), BenchDataSet::lookupStatement().toStdString());
    if (!statement.isValid()) {
        state.SkipWithError(statement.error().c_str());
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        statement.bindText(numbers[next++ % numbers.size()]);
        if (!statement.readFirstRow()) {
            state.SkipWithError("customer not found");
            break;
        }
    }
}

// The register's lookup as the program runs it: the counter column alone,
// through a statement kept with the connection.
void lookupWithProgram(benchmark::State& state, CustomerLookup::Engine engine)
{
    const BenchDataSet& data = BenchDataSet::instance();
    const QStringList& numbers = data.numbers();
    CustomerLookup lookup(data.database(), engine);
    qsizetype next = 0;
    for (auto _ : state) {
        const Result<qint64> found = lookup.counterOf(numbers.at(next++ % numbers.size()));
        if (!found || *found < 0) {
            state.SkipWithError("customer not found");
            break;
        }
        benchmark::DoNotOptimize(*found);
    }
}

void BM_LookupProgram(benchmark::State& state)
{
    lookupWithProgram(state, CustomerLookup::Engine::Native);
}

// The same class on Qt's driver, as it runs on a PostgreSQL store.
void BM_LookupProgramQtSql(benchmark::State& state)
{
    lookupWithProgram(state, CustomerLookup::Engine::QtSql);
}

// The raw counterpart of the program's statement.
void BM_LookupRawCounterOnly(benchmark::State& state)
{
    const BenchDataSet& data = BenchDataSet::instance();
    const std::vector<std::string>& numbers = data.rawNumbers();
    RawStatement statement(data.raw(),
                           "SELECT \"No\" FROM \"GoMast\" WHERE \"Gono\" = ? ORDER BY \"No\" LIMIT 1");
    std::size_t next = 0;
    for (auto _ : state) {
        statement.bindText(numbers[next++ % numbers.size()]);
        if (!statement.readFirstRow()) {
            state.SkipWithError("customer not found");
            break;
        }
    }
}

// Every lookup variant is timed alike, so that their figures compare.
void lookupRuns(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(BenchDataSet::sampleSize * 16);
}

} // namespace

BENCHMARK(BM_LookupProgram)->Apply(lookupRuns);
BENCHMARK(BM_LookupProgramQtSql)->Apply(lookupRuns);
BENCHMARK(BM_LookupRawCounterOnly)->Apply(lookupRuns);
BENCHMARK(BM_LookupQt)->Apply(lookupRuns);
BENCHMARK(BM_LookupQtForwardOnly)->Apply(lookupRuns);
BENCHMARK(BM_LookupRaw)->Apply(lookupRuns);
