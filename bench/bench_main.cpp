// hanvara_bench: the program's data paths against the sqlite3 C API on a
// large data set. See BenchDataSet.h for where the data comes from. Without
// benchmark options each benchmark runs 7 times, interleaved with the others,
// and only the aggregates are shown; the closing tables compare the medians.

#include "BenchDataSet.h"
#include "SummaryReporter.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool hasOption(int argc, char** argv, const char* prefix)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=7";
    char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    if (!hasOption(argc, argv, "--benchmark_repetitions"))
        args.push_back(repetitions);
    if (!hasOption(argc, argv, "--benchmark_report_aggregates_only")
        && !hasOption(argc, argv, "--benchmark_display_aggregates_only"))
        args.push_back(aggregatesOnly);
    // Repetitions of the Qt and the raw benchmark alternate, so that a
    // change in the machine's load hits both alike.
    if (!hasOption(argc, argv, "--benchmark_enable_random_interleaving"))
        args.push_back(interleaving);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;

    if (const Status opened = BenchDataSet::open(); !opened) {
        std::fprintf(stderr, "hanvara_bench: %s\n", qPrintable(opened.error()));
        return 1;
    }
    SummaryReporter reporter; // plain text, fit for logs
    const std::size_t run = benchmark::RunSpecifiedBenchmarks(&reporter);
    if (run > 0)
        reporter.printSummary(stdout, BenchDataSet::instance().description().toStdString());
    BenchDataSet::close();
    benchmark::Shutdown();
    return 0;
}
