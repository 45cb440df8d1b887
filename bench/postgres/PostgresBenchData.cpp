/*
 * Builds the benchmark data set once and keeps it in a process-wide singleton. open() loads a new
 * object: it finds or generates a SQLite data folder, creates a fresh PostgreSQL database, opens
 * both the program's connection and a libpq connection to it, creates the tables, streams four
 * tables across with COPY, runs ANALYZE and draws the sample customers. The object is published
 * only after that load succeeds, so instance() needs a successful open() first and close() ends
 * its life. Destroying it closes both connections, drops the database and removes any generated
 * folder.
 */
#include "PostgresBenchData.h"

#include "data/SqlDialect.h"
#include "data/TableCatalogue.h"
#include "data/TableCreation.h"
#include "datagen/DataGenerator.h"
#include "support/PostgresTestServer.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <random>
#include <sqlite3.h>

namespace {

// Holds the one published instance. It stays empty until open() succeeds and again after close(),
// and instance() dereferences it.
std::unique_ptr<PostgresBenchData>& current()
{
    static std::unique_ptr<PostgresBenchData> data;
    return data;
}

// Falls back when the variable is unset, not a number, zero or negative, so "abc", "0" and "-5"
// all give fallback.
int environmentNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// One value in COPY's text form.
void appendCopyValue(QByteArray& line, const unsigned char* text, int size)
{
    // Backslash, tab, newline and carriage return are escaped because in COPY's text form they are
    // the escape, column separator and row ends. A value "a", tab, "b" becomes "a\tb" with a
    // literal backslash and t. All other bytes, multi-byte UTF-8 included, pass through unchanged.
    for (int i = 0; i < size; ++i) {
        const char c = char(text[i]);
        switch (c) {
        case '\\':
            line += "\\\\";
            break;
        case '\t':
            line += "\\t";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        default:
            line += c;
        }
    }
}

// The tables a counter reads and writes while it serves customers.
const char* const copiedTables[] = {"GoMast", "Gomast2", "Inout", "Sales"};

} // namespace

// The constructor is private, so only open() creates instances, through new rather than
// make_unique.
PostgresBenchData::PostgresBenchData()
    : m_store(QStringLiteral("bench-postgres"))
{
}

// Both connections close before the drop, because PostgreSQL refuses to drop a database that still
// has connections. m_temporary is destroyed after this body, removing a generated folder.
PostgresBenchData::~PostgresBenchData()
{
    PQfinish(m_raw);
    m_store.close();
    PostgresTestServer::dropDatabase(m_target.database);
}

PostgresBenchData& PostgresBenchData::instance()
{
    return *current();
}

void PostgresBenchData::close()
{
    current().reset();
}

// load runs on a local object, so a failure leaves any published instance untouched. The
// half-loaded object is destroyed here, and its destructor runs.
Status PostgresBenchData::open()
{
    std::unique_ptr<PostgresBenchData> data(new PostgresBenchData);
    if (const Status loaded = data->load(); !loaded)
        return loaded;
    current() = std::move(data);
    return Status::success();
}

Status PostgresBenchData::load()
{
    // A set HANVARA_BENCH_HOME is used directly as the data folder. Otherwise a data set is
    // generated in a temporary directory that m_temporary keeps alive.
    QString dataFolder = qEnvironmentVariable("HANVARA_BENCH_HOME");
    QElapsedTimer timer;
    timer.start();
    if (dataFolder.isEmpty()) {
        m_temporary = std::make_unique<QTemporaryDir>();
        DataGeneratorOptions options;
        options.home = m_temporary->path();
        options.customers = environmentNumber("HANVARA_BENCH_CUSTOMERS", 20000);
        options.visits = environmentNumber("HANVARA_BENCH_VISITS", 400000);
        const Result<GeneratedDataSummary> generated = DataGenerator(options).run();
        if (!generated)
            return generated.status();
        dataFolder = generated->dataFolder;
    }
    // restart() returns the time so far and starts counting again. When an existing folder is
    // reused, generatedMs is close to zero.
    const qint64 generatedMs = timer.restart();
    const QString databaseName = PostgresTestServer::createDatabase();
    const std::optional<PostgresTarget> target = PostgresTestServer::server(databaseName);
    if (databaseName.isEmpty() || !target)
        return Status::failure(QStringLiteral("no PostgreSQL server: start one with tests/tools/pg-server.sh "
                                              "start DIR and set HANVARA_TEST_PG=DIR"));
    // The loopback, as a counter PC next to the server would reach it.
    m_target = *PostgresTestServer::serverByTcp(databaseName);
    m_target.password = PostgresTestServer::password();
    if (const Status opened = m_store.openPostgres(m_target); !opened)
        return opened;
    // The conninfo string is built from the same target, so the libpq connection reaches the same
    // database as m_store.
    m_raw = PQconnectdb(QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                            .arg(m_target.host)
                            .arg(m_target.port)
                            .arg(m_target.database, m_target.user, m_target.password)
                            .toUtf8()
                            .constData());
    if (PQstatus(m_raw) != CONNECTION_OK)
        return Status::failure(QString::fromUtf8(PQerrorMessage(m_raw)));
    // The program's own table definitions are created first, and COPY then fills those existing
    // tables.
    if (const auto created
        = CreateMissingTables(database(), CreationContext{QDate::currentDate(), dataFolder});
        !created)
        return created.status();
    // Stops at the first table that fails to copy and returns its error.
    for (const char* table : copiedTables) {
        if (const Status copied = copyTable(DataStore::sqlitePath(dataFolder), QLatin1String(table)); !copied)
            return copied;
    }
    // ANALYZE gives the planner statistics for the freshly filled tables before anything is timed.
    QSqlQuery analyse(database());
    if (!analyse.exec(QStringLiteral("ANALYZE")))
        return Status::failure(analyse.lastError().text());
    // Counts from the restart above, so copiedMs covers database creation, both connections, table
    // creation, the copies and ANALYZE.
    const qint64 copiedMs = timer.elapsed();
    if (const Status picked = pickCustomers(); !picked)
        return picked;
    QSqlQuery count(database());
    count.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM \"GoMast\"), (SELECT COUNT(*) FROM \"Inout\")"));
    count.next();
    // PQserverVersion divided by 10000 gives the major version, so 160004 prints 16.
    m_description = QStringLiteral("%1 customers, %2 visits on PostgreSQL %3 over TCP on 127.0.0.1 "
                                   "(generated in %4 s, copied in %5 s)")
                        .arg(count.value(0).toLongLong())
                        .arg(count.value(1).toLongLong())
                        .arg(PQserverVersion(m_raw) / 10000)
                        .arg(generatedMs / 1000.0, 0, 'f', 1)
                        .arg(copiedMs / 1000.0, 0, 'f', 1);
    return Status::success();
}

Status PostgresBenchData::copyTable(const QString& sqliteFile, const QString& tableName)
{
    // One catalogue column list serves both the SELECT and the COPY, so column c of each SQLite
    // row lands in column c of the target.
    const TableDef& table = TableCatalogue::get(tableName);
    const QString columns = SqlDialect::columnList(table);
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(sqliteFile.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return Status::failure(QStringLiteral("cannot read %1").arg(sqliteFile));
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(
        source, QStringLiteral("SELECT %1 FROM %2").arg(columns, SqlDialect::quoted(tableName)).toUtf8(), -1,
        &rows, nullptr);
    PGresult* begun = PQexec(
        m_raw,
        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(SqlDialect::quoted(tableName), columns).toUtf8());
    const bool copying = PQresultStatus(begun) == PGRES_COPY_IN;
    PQclear(begun);
    QByteArray chunk;
    // Rows are streamed only if the server entered COPY_IN and the SELECT was prepared.
    bool ok = copying && rows;
    while (ok && sqlite3_step(rows) == SQLITE_ROW) {
        for (int c = 0; c < table.fields.size(); ++c) {
            if (c > 0)
                chunk += '\t';
            // NULL is sent as \N, which stays distinct from an empty string, sent as nothing
            // between tabs.
            if (sqlite3_column_type(rows, c) == SQLITE_NULL)
                chunk += "\\N";
            else
                appendCopyValue(chunk, sqlite3_column_text(rows, c), sqlite3_column_bytes(rows, c));
        }
        chunk += '\n';
        // Rows are sent in chunks once the buffer passes 1 << 20 = 1,048,576 bytes, which bounds
        // memory. The remainder goes out after the loop.
        if (chunk.size() > (1 << 20)) {
            ok = PQputCopyData(m_raw, chunk.constData(), int(chunk.size())) == 1;
            chunk.clear();
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close(source);
    // A started COPY must always be ended. A non-null error message makes the server fail the
    // COPY, so none of the table's rows are kept. The remaining results are then drained so the
    // libpq connection can take the next command.
    if (copying) {
        ok = ok && PQputCopyData(m_raw, chunk.constData(), int(chunk.size())) == 1;
        PQputCopyEnd(m_raw, ok ? nullptr : "source failed");
        PGresult* ended = PQgetResult(m_raw);
        ok = ok && PQresultStatus(ended) == PGRES_COMMAND_OK;
        PQclear(ended);
        while (PGresult* rest = PQgetResult(m_raw))
            PQclear(rest);
    }
    if (!ok)
        return Status::failure(
            QStringLiteral("copying %1: %2").arg(tableName, QString::fromUtf8(PQerrorMessage(m_raw))));
    // This runs on the program's connection, after the COPY on the libpq connection has finished.
    QSqlQuery catchUp(database());
    if (!catchUp.exec(SqlDialect(database()).counterCatchUpStatement(table)))
        return Status::failure(catchUp.lastError().text());
    return Status::success();
}

// Reads every customer, then draws sampleSize picks with replacement. A customer can appear more
// than once, and a set of fewer than 512 customers still yields 512 picks.
Status PostgresBenchData::pickCustomers()
{
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("SELECT \"Gono\", \"No\" FROM \"GoMast\"")))
        return Status::failure(query.lastError().text());
    QList<std::pair<QString, qint64>> all;
    while (query.next())
        all.append({query.value(0).toString(), query.value(1).toLongLong()});
    if (all.isEmpty())
        return Status::failure(QStringLiteral("the data set holds no customers"));
    // The fixed seed makes the draws repeat from run to run.
    std::mt19937 engine(42);
    // The distribution's bounds are inclusive, hence size() - 1 as the top index.
    std::uniform_int_distribution<qsizetype> pick(0, all.size() - 1);
    for (int i = 0; i < sampleSize; ++i) {
        const auto& chosen = all.at(pick(engine));
        m_numbers << chosen.first;
        m_counters << chosen.second;
    }
    return Status::success();
}
