// The search dialog's query: customers whose mobile number contains a few
// digits, every matching row read, as the result grid is filled.

#include "BenchDataSet.h"
#include "customers/CustomerSearch.h"
#include "data/ResultModel.h"

#include <benchmark/benchmark.h>

namespace {

// Each iteration searches a different four-digit string: 1000 + (next * 37) % 9000 stays within
// 1000..9999, so next 0 gives "1000", next 1 gives "1037" and next 243 gives "9991". Because 37
// and 9000 share no factor, no string repeats within 9000 iterations.
void BM_SearchMobileDigits(benchmark::State& state)
{
    const BenchDataSet& data = BenchDataSet::instance();
    // The same model is handed to every findMatching call across the iterations.
    ResultModel model;
    int next = 0;
    for (auto _ : state) {
        const QString digits = QStringLiteral("%1").arg(1000 + (next++ * 37) % 9000);
        const Status found
            = CustomerSearch::findMatching(model, data.database(), CustomerSearch::MobilePhone, digits);
        // A failed query stops the run and reports its error, so failures are never timed as
        // searches.
        if (!found) {
            state.SkipWithError(qPrintable(found.error()));
            break;
        }
        // Reading rowCount keeps the filled result from being optimised away.
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_SearchFamilyName(benchmark::State& state)
{
    const BenchDataSet& data = BenchDataSet::instance();
    ResultModel model;
    for (auto _ : state) {
        // The search string is the same on every iteration, so each one repeats identical work.
        const Status found = CustomerSearch::findMatching(model, data.database(), CustomerSearch::FamilyName,
                                                          QStringLiteral("민"));
        if (!found) {
            state.SkipWithError(qPrintable(found.error()));
            break;
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}

} // namespace

// Fixed iteration counts and wall-clock milliseconds.
BENCHMARK(BM_SearchMobileDigits)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);
BENCHMARK(BM_SearchFamilyName)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
