/*
 * Extends the console reporter to keep, per benchmark function name, the median CPU and wall time
 * and the average "rows" counter. printSummary then prints two markdown tables that set each Qt
 * benchmark beside its raw counterpart. It relies on ReportRuns having seen every run first.
 */
#include "SummaryReporter.h"

#include <cstdio>

std::vector<SummaryReporter::Comparison> SummaryReporter::lookupComparisons()
{
    return {
        {"customer lookup by number (QSqlQuery)", "BM_LookupQt", "BM_LookupRaw"},
        {"customer lookup by number (forward-only QSqlQuery)", "BM_LookupQtForwardOnly", "BM_LookupRaw"},
        {"loading a customer's family, visits and sales (TDm)", "BM_LoadCustomerQt", "BM_LoadCustomerRaw"},
    };
}

void SummaryReporter::ReportRuns(const std::vector<Run>& reports)
{
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        if (run.error_occurred)
            continue;
        // A single iteration run is kept only while no median exists for its name; a later median
        // always overwrites it, and failed runs are ignored.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const std::string name = run.run_name.function_name;
        // A single run stands for the median until a real median arrives.
        if (!median && (run.run_type != Run::RT_Iteration || m_medians.count(name)))
            continue;
        Figures f;
        // Adjusted times are per iteration in the run's unit; dividing by the multiplier gives
        // seconds, e.g. 12.5 in kMicrosecond (multiplier 1e6) becomes 1.25e-5.
        const double multiplier = benchmark::GetTimeUnitMultiplier(run.time_unit);
        f.cpuSeconds = run.GetAdjustedCPUTime() / multiplier;
        f.realSeconds = run.GetAdjustedRealTime() / multiplier;
        // Left at -1 for benchmarks that set no "rows" counter, which suppresses the row note in
        // the table.
        if (const auto it = run.counters.find("rows"); it != run.counters.end())
            f.rows = it->second.value;
        m_medians[name] = f;
    }
}

std::string SummaryReporter::formatTime(double seconds)
{
    char text[32];
    // Times of 1 ms and above print in milliseconds, others in microseconds: 0.0025 s gives "2.50
    // ms" and 0.00004 s gives "40.0 µs".
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f µs", seconds * 1e6);
    return text;
}

void SummaryReporter::printTable(std::FILE* out, const char* title, double Figures::*seconds) const
{
    std::fprintf(out, "\n%s\n\n| operation | Qt median | raw median | ratio |\n|---|---|---|---|\n", title);
    for (const Comparison& c : m_comparisons) {
        const auto qt = m_medians.find(c.qt);
        const auto raw = m_medians.find(c.raw);
        // A comparison missing either side, for example filtered out or failed, is left out of the
        // table.
        if (qt == m_medians.end() || raw == m_medians.end())
            continue;
        std::string operation = c.operation;
        if (qt->second.rows >= 0)
            operation += " (" + std::to_string(int(qt->second.rows + 0.5)) + " rows on average)";
        // The member pointer picks the CPU or the wall-clock figure, so one function prints both
        // tables.
        const double qtTime = qt->second.*seconds;
        const double rawTime = raw->second.*seconds;
        // The ratio is Qt time over raw time; 2.00 means the Qt path took twice as long.
        std::fprintf(out, "| %s | %s | %s | %.2f |\n", operation.c_str(), formatTime(qtTime).c_str(),
                     formatTime(rawTime).c_str(), qtTime / rawTime);
    }
}

void SummaryReporter::printSummary(std::FILE* out, const std::string& dataDescription) const
{
    std::fprintf(out, "\nData: %s\n", dataDescription.c_str());
    printTable(out, "CPU time per operation (the benchmark thread's; unaffected by other processes):",
               &Figures::cpuSeconds);
    printTable(out, "Wall-clock time per operation:", &Figures::realSeconds);
}
