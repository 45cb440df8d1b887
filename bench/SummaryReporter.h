#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

// The console report, followed by tables that set each Qt path beside the
// same work done through the sqlite3 C API: the medians of the repetitions
// (or the single run's time) and their ratio, in CPU time and in wall-clock
// time. On a machine shared with other work the CPU time is the fairer one.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    SummaryReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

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

    std::map<std::string, Figures> m_medians; // by benchmark function name
};
