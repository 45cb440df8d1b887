// hanvara_postgres_bench: the counter's reads and writes on a PostgreSQL
// store on the loopback, through the program (Qt's QPSQL driver and the core
// classes) beside the same statements through libpq (PQexecPrepared); and two
// counters recording for the same ten customers at once. See
// PostgresBenchData.h for the server and the data.

#include "PostgresBenchData.h"
#include "SummaryReporter.h"
#include "customers/CustomerRecords.h"
#include "data/CatalogueQueryModel.h"
#include "data/SqlDialect.h"
#include "data/TableCatalogue.h"
#include "salon/VisitRecording.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <array>
#include <atomic>
#include <benchmark/benchmark.h>
#include <thread>

namespace {

// A statement prepared once on the libpq connection.
class RawPrepared
{
public:
    // Prepares the statement under `name` with no declared parameter types, so the server infers
    // them. Success goes to m_ok, and on failure the connection's error text is kept so the
    // benchmark can pass it to SkipWithError.
    RawPrepared(PGconn* connection, const char* name, const QString& statement)
        : m_connection(connection)
        , m_name(name)
    {
        // The UTF-8 temporary lives until the end of this full expression, so its constData stays
        // valid for the whole PQprepare call.
        PGresult* prepared = PQprepare(connection, name, statement.toUtf8().constData(), 0, nullptr);
        m_ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
        PQclear(prepared);
        if (!m_ok)
            m_error = PQerrorMessage(connection);
    }
    // Drops the named statement when the object leaves scope. Prepared statement names are unique
    // per session, so without this a later run could not prepare the same name again on the shared
    // connection.
    ~RawPrepared() { PQclear(PQexec(m_connection, (std::string("DEALLOCATE ") + m_name).c_str())); }
    bool ok() const { return m_ok; }
    const std::string& error() const { return m_error; }

    // Runs it with text parameters; reads every value of every row. The
    // rows, or -1 on failure.
    int run(const std::vector<std::string>& values) const
    {
        // The pointers point into `values`, which the caller keeps alive for the duration of the
        // call.
        std::vector<const char*> pointers;
        for (const std::string& value : values)
            pointers.push_back(value.c_str());
        // Null lengths and formats send every parameter as NUL-terminated text, and the final 0
        // asks for text results.
        PGresult* result = PQexecPrepared(m_connection, m_name, int(pointers.size()), pointers.data(),
                                          nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(result);
        int rows = -1;
        // COMMAND_OK also counts as success, so a statement without a result set (the UPDATE)
        // returns 0 rather than -1. INSERT ... RETURNING yields TUPLES_OK with one row.
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            rows = PQntuples(result);
            const int columns = PQnfields(result);
            // Every cell is touched, so this path reads as much as the Qt paths that fetch each
            // value.
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c)
                    benchmark::DoNotOptimize(PQgetvalue(result, r, c));
        }
        PQclear(result);
        return rows;
    }

private:
    PGconn* m_connection;
    // Points at the caller's string; every caller passes a literal, which outlives the object.
    const char* m_name;
    bool m_ok = false;
    std::string m_error;
};

// True only for a statement that succeeds without returning rows, as BEGIN and COMMIT do.
bool rawExec(PGconn* connection, const char* statement)
{
    PGresult* result = PQexec(connection, statement);
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    return ok;
}

// Every field of a table for the rows whose `field` is $1.
QString selectWhere(const TableDef& table, const QString& field, const QString& orderIndex)
{
    // Builds ORDER BY from the fields of the index whose name matches orderIndex (case ignored),
    // each with DESC when that part is descending. The auto-increment field is then appended as a
    // tie-breaker so equal index values come back in a fixed order. If no index matches, the
    // auto-increment field is the only ordering.
    QStringList order;
    for (const IndexDef& index : table.indexes) {
        if (index.name.compare(orderIndex, Qt::CaseInsensitive) == 0) {
            for (const IndexPart& p : index.parts)
                order << SqlDialect::quoted(p.field) + (p.descending ? QStringLiteral(" DESC") : QString());
        }
    }
    // autoIncrementField() is dereferenced as returned, so the table passed here needs one.
    order << SqlDialect::quoted(table.autoIncrementField()->name);
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = $1 ORDER BY %4")
        .arg(SqlDialect::columnList(table), SqlDialect::quoted(table.name), SqlDialect::quoted(field),
             order.join(QLatin1String(", ")));
}

// A treatment as the dialog completes it: the price, the points, category 7.
QVariantMap treatment(const QString& gono)
{
    // The two-counter check relies on this Pay: each successful recording must raise the
    // customer's Amount by exactly 12345.
    return {{"Gono", gono},
            {"Name", QStringLiteral("손님")},
            {"Gjong", QStringLiteral("시술")},
            {"GDate", "2027-03-01"},
            {"GTime", "12:00"},
            {"GWeek", QStringLiteral("월")},
            {"GMonth", "2027-03"},
            {"HairGubun", QStringLiteral("퍼머")},
            {"HairStyle", QStringLiteral("일반 퍼머")},
            {"Pay", 12345.0},
            {"Point", 617.25},
            {"paygubun", QStringLiteral("신용카드")},
            {"CntFlag", "7"}};
}

// The customer numbers are walked in order, and the modulo wraps back to the first when the list
// runs out.
void BM_PgLookupCore(benchmark::State& state)
{
    const PostgresBenchData& data = PostgresBenchData::instance();
    CustomerRecords records(data.database());
    qsizetype next = 0;
    for (auto _ : state) {
        const Result<QVariantMap> found
            = records.findCustomerByNumber(data.numbers().at(next++ % data.numbers().size()));
        // A failed Result and an empty map both count as not found, and the loop stops at the
        // first one.
        if (!found || found->isEmpty()) {
            state.SkipWithError("customer not found");
            break;
        }
    }
}

void BM_PgLookupLibpq(benchmark::State& state)
{
    const PostgresBenchData& data = PostgresBenchData::instance();
    const TableDef& goMast = TableCatalogue::get(QStringLiteral("GoMast"));
    // Every GoMast column for one Gono, ordered by No, prepared once before the timed loop.
    const RawPrepared lookup(data.raw(), "lookup",
                             QStringLiteral("SELECT %1 FROM \"GoMast\" WHERE \"Gono\" = $1 ORDER BY \"No\"")
                                 .arg(SqlDialect::columnList(goMast)));
    if (!lookup.ok()) {
        state.SkipWithError(lookup.error().c_str());
        return;
    }
    qsizetype next = 0;
    for (auto _ : state) {
        // Exactly one row is expected. Zero rows, several rows or -1 for a failed statement all
        // end the run.
        if (lookup.run({data.numbers().at(next++ % data.numbers().size()).toStdString()}) != 1) {
            state.SkipWithError("customer not found");
            break;
        }
    }
}

// Every Inout column for one Gono, ordered by the IGONO_GDATE index fields and then the
// auto-increment field. The Qt and libpq history benchmarks both use it, so they run the same SQL.
QString historyStatement()
{
    return selectWhere(TableCatalogue::get(QStringLiteral("Inout")), QStringLiteral("Gono"),
                       QStringLiteral("IGONO_GDATE"));
}

void BM_PgHistoryQt(benchmark::State& state)
{
    const PostgresBenchData& data = PostgresBenchData::instance();
    QSqlQuery query(data.database());
    query.setForwardOnly(true);
    // QPSQL takes ? placeholders, so the single $1 is swapped. The copy keeps historyStatement's
    // result unchanged for the other callers, and forward-only stops the query caching rows
    // already read.
    query.prepare(QString(historyStatement()).replace(QLatin1String("$1"), QLatin1String("?")));
    qsizetype next = 0;
    double rows = 0;
    for (auto _ : state) {
        // Rebinding before each exec reuses the statement prepared once above.
        query.bindValue(0, data.numbers().at(next++ % data.numbers().size()));
        if (!query.exec()) {
            state.SkipWithError("history not read");
            break;
        }
        const int columns = query.record().count();
        while (query.next()) {
            ++rows;
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(query.value(c));
        }
    }
    // kAvgIterations divides the total rows by the iteration count. For example, 5,000 rows over
    // 1,000 lookups reports 5 rows per history.
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

// The visits list beside the customer form, as the program fills it: the
// counters in the list's order, then the page of rows it shows.
void BM_PgHistoryCore(benchmark::State& state)
{
    const PostgresBenchData& data = PostgresBenchData::instance();
    // The model is configured once; each setLinkValue in the loop reloads it for the next
    // customer.
    CatalogueQueryModel visits(TableCatalogue::get(QStringLiteral("Inout")), data.database());
    visits.setLinkField(QStringLiteral("Gono"));
    visits.setOrderIndex(QStringLiteral("IGONO_GDATE"));
    qsizetype next = 0;
    double rows = 0;
    for (auto _ : state) {
        visits.setLinkValue(data.numbers().at(next++ % data.numbers().size()));
        // A non-empty lastErrorText after the reload counts as a failed read.
        if (!visits.lastErrorText().isEmpty()) {
            state.SkipWithError("history not read");
            break;
        }
        for (int r = 0; r < visits.rowCount(); ++r)
            benchmark::DoNotOptimize(visits.rawValue(r, QStringLiteral("Pay")));
        rows += visits.rowCount();
    }
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

void BM_PgHistoryLibpq(benchmark::State& state)
{
    const PostgresBenchData& data = PostgresBenchData::instance();
    const RawPrepared history(data.raw(), "history", historyStatement());
    if (!history.ok()) {
        state.SkipWithError(history.error().c_str());
        return;
    }
    qsizetype next = 0;
    double rows = 0;
    for (auto _ : state) {
        const int read = history.run({data.numbers().at(next++ % data.numbers().size()).toStdString()});
        // Zero rows is a valid result (a customer with no visits); only -1 marks a failure.
        if (read < 0) {
            state.SkipWithError("history not read");
            break;
        }
        rows += read;
    }
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

void BM_PgRecordCore(benchmark::State& state)
{
    const PostgresBenchData& data = PostgresBenchData::instance();
    VisitRecording recording(data.database());
    qsizetype next = 0;
    for (auto _ : state) {
        // One index selects both the customer number and the counter row passed as the customer's
        // No, so numbers() and counters() must be parallel lists.
        const qsizetype i = next++ % data.numbers().size();
        if (!recording.recordVisit(treatment(data.numbers().at(i)), data.counters().at(i))) {
            state.SkipWithError("recording failed");
            break;
        }
    }
}

void BM_PgRecordLibpq(benchmark::State& state)
{
    const PostgresBenchData& data = PostgresBenchData::instance();
    // RETURNING "No" makes the insert yield one row, which run() reports, so success is checked as
    // exactly 1.
    const RawPrepared insert(
        data.raw(), "insert_visit",
        QStringLiteral(
            "INSERT INTO \"Inout\" (\"Gono\", \"Name\", \"Gjong\", \"GDate\", \"GTime\", \"GWeek\", "
            "\"GMonth\", \"HairGubun\", \"HairStyle\", \"Pay\", \"Point\", \"paygubun\", \"CntFlag\") "
            "VALUES ($1, '손님', '시술', '2027-03-01', '12:00', '월', '2027-03', '퍼머', '일반 퍼머', "
            "12345, 617.25, '신용카드', '7') RETURNING \"No\""));
    // COALESCE treats NULL totals as 0. Incount rises only when LastVisit differs from the day
    // ($3), and LastVisit moves only to a later day ($4, $5). For example, NULL becomes '', which
    // differs and is smaller, so Incount gains 1 and LastVisit becomes the day; a second recording
    // that day leaves both as they are.
    const RawPrepared update(
        data.raw(), "update_customer",
        QStringLiteral(
            "UPDATE \"GoMast\" SET \"Amount\" = COALESCE(\"Amount\", 0) + $1, "
            "\"Point\" = COALESCE(\"Point\", 0) + $2, \"cnt7\" = COALESCE(\"cnt7\", 0) + 1, "
            "\"Incount\" = CASE WHEN COALESCE(\"LastVisit\", '') <> $3 THEN COALESCE(\"Incount\", 0) + 1 "
            "ELSE \"Incount\" END, "
            "\"LastVisit\" = CASE WHEN COALESCE(\"LastVisit\", '') < $4 THEN $5 ELSE \"LastVisit\" END "
            "WHERE \"No\" = $6"));
    // Both error texts are joined; the one whose prepare succeeded adds nothing.
    if (!insert.ok() || !update.ok()) {
        state.SkipWithError((insert.error() + update.error()).c_str());
        return;
    }
    qsizetype next = 0;
    for (auto _ : state) {
        const qsizetype i = next++ % data.numbers().size();
        const std::string day = "2027-03-01";
        // The && chain stops at the first failing step. The UPDATE returns no rows, hence == 0,
        // and each iteration times one committed transaction of the two statements.
        const bool ok = rawExec(data.raw(), "BEGIN") && insert.run({data.numbers().at(i).toStdString()}) == 1
            && update.run({"12345", "617.25", day, day, day, std::to_string(data.counters().at(i))}) == 0
            && rawExec(data.raw(), "COMMIT");
        if (!ok) {
            state.SkipWithError("recording failed");
            break;
        }
    }
}

// Two counters, each with its own connection, record 1,000 treatments each
// for the same ten customers at once; every total must come out exact.
void BM_PgTwoCounters(benchmark::State& state)
{
    const PostgresBenchData& data = PostgresBenchData::instance();
    constexpr int customers = 10;
    constexpr int recordings = 1000;
    // Reads the ten counters' Amounts on the benchmark's own connection. A missing row yields -1,
    // which can never match an expected total.
    const auto amounts = [&data] {
        QSqlQuery query(data.database());
        QList<double> values;
        for (int i = 0; i < customers; ++i) {
            query.prepare(QStringLiteral("SELECT \"Amount\" FROM \"GoMast\" WHERE \"No\" = ?"));
            query.addBindValue(data.counters().at(i));
            query.exec();
            values << (query.next() ? query.value(0).toDouble() : -1);
        }
        return values;
    };
    for (auto _ : state) {
        // Reading the totals and preparing the counts stay outside the measured time.
        state.PauseTiming();
        const QList<double> before = amounts();
        // Atomic because both threads increment the same customers' slots.
        std::array<std::atomic<int>, customers> counted{};
        std::atomic<int> failures = 0;
        state.ResumeTiming();
        const auto counter = [&](int which) {
            // Each thread opens its own named connection, since a Qt SQL connection may be used
            // only from the thread that created it.
            DataStore store(QStringLiteral("counter %1").arg(which));
            if (!store.openPostgres(data.target())) {
                ++failures;
                return;
            }
            VisitRecording recording(store.database());
            for (int n = 0; n < recordings; ++n) {
                // With 7 and 10 coprime, each thread visits all ten customers in every ten steps.
                // For example, at n=0 thread 0 takes customer 0 and thread 1 customer 1, while at
                // n=3 thread 0 takes (21+0)%10 = 1, so the two threads write the same rows
                // concurrently.
                const int i = (n * 7 + which) % customers;
                if (recording.recordVisit(treatment(data.numbers().at(i)), data.counters().at(i)))
                    ++counted[i];
                else
                    ++failures;
            }
        };
        std::thread first(counter, 0);
        std::thread second(counter, 1);
        first.join();
        second.join();
        state.PauseTiming();
        const QList<double> after = amounts();
        bool exact = failures == 0;
        for (int i = 0; i < customers; ++i)
            exact = exact && after.at(i) == before.at(i) + 12345.0 * counted[i];
        if (!exact) {
            state.SkipWithError("a total is wrong or a recording failed");
            break;
        }
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_PgLookupCore);
BENCHMARK(BM_PgLookupLibpq);
BENCHMARK(BM_PgHistoryQt);
BENCHMARK(BM_PgHistoryCore);
BENCHMARK(BM_PgHistoryLibpq);
BENCHMARK(BM_PgRecordCore);
BENCHMARK(BM_PgRecordLibpq);
// A single iteration measured in wall-clock seconds, because the 2,000 recordings run on two
// worker threads whose time the main thread's CPU clock would miss.
BENCHMARK(BM_PgTwoCounters)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    // The application object must exist before Qt's SQL drivers are used.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    // The shared data is opened once here, before any benchmark calls instance().
    if (const Status opened = PostgresBenchData::open(); !opened) {
        std::fprintf(stderr, "hanvara_postgres_bench: %s\n", qPrintable(opened.error()));
        return 1;
    }
    // Each row pairs a label with a program benchmark and its libpq baseline; BM_PgHistoryLibpq
    // serves as the baseline for both history rows.
    SummaryReporter reporter({
        {"customer lookup by number (CustomerRecords)", "BM_PgLookupCore", "BM_PgLookupLibpq"},
        {"loading one customer's history (QSqlQuery)", "BM_PgHistoryQt", "BM_PgHistoryLibpq"},
        {"one customer's visit list (CatalogueQueryModel)", "BM_PgHistoryCore", "BM_PgHistoryLibpq"},
        {"recording a treatment, committed (VisitRecording)", "BM_PgRecordCore", "BM_PgRecordLibpq"},
    });
    const std::size_t run = benchmark::RunSpecifiedBenchmarks(&reporter);
    // The summary is printed only when at least one benchmark ran, for example not when a filter
    // matched none.
    if (run > 0)
        reporter.printSummary(stdout, PostgresBenchData::instance().description().toStdString());
    PostgresBenchData::close();
    benchmark::Shutdown();
    return 0;
}
