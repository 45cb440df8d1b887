#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// The console report, followed by tables that set each Qt path beside the
// same work done through the engine's C API (sqlite3, libpq): the medians of the repetitions
// (or the single run's time) and their ratio, in CPU time and in wall-clock
// time. On a machine shared with other work the CPU time is the fairer one.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    // One line of the tables: a program path and its yardstick, by name.
    struct Comparison
    {
        const char* operation;
        const char* qt;
        const char* raw;
    };

    // The tables of hanvara_bench unless other comparisons are given.
    explicit SummaryReporter(std::vector<Comparison> comparisons = lookupComparisons())
        : ConsoleReporter(OO_Tabular)
        , m_comparisons(std::move(comparisons))
    {
    }
    static std::vector<Comparison> lookupComparisons();

    void ReportRuns(const std::vector<Run>& reports) override;

    // Prints the comparison table as markdown.
    void printSummary(std::FILE* out, const std::string& dataDescription) const;

private:
    struct Figures
    {
        // Medians per iteration.
        double cpuSeconds = -1.0;
        double realSeconds = -1.0;
        double rows = -1.0; // average rows per iteration, when counted
    };

    static std::string formatTime(double seconds);
    void printTable(std::FILE* out, const char* title, double Figures::*seconds) const;

    std::vector<Comparison> m_comparisons;
    std::map<std::string, Figures> m_medians; // by benchmark function name
};
