/*
 * Builds the single data set that all benchmarks share. open() first either opens the folder named
 * by HANVARA_BENCH_HOME or generates a fresh one. It then opens a second, plain sqlite3 connection
 * to the same file, samples customer numbers, counts rows for the summary and finally opens the
 * data module. Each step runs only after the previous one succeeded. The object is published
 * through current() only when every step succeeds, so instance() is usable only between a
 * successful open() and close().
 */
#include "BenchDataSet.h"

#include "app/StartupSequence.h"
#include "data/SqlDialect.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "datagen/DataGenerator.h"
#include "settings/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <random>

namespace {

std::unique_ptr<BenchDataSet>& current()
{
    // Function-local static that holds the one published data set; close() destroys it by
    // resetting it.
    static std::unique_ptr<BenchDataSet> dataSet;
    return dataSet;
}

int environmentNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    // Zero, negative or unparsable values fall back, so "0" or "abc" for HANVARA_BENCH_CUSTOMERS
    // gives 100000.
    return ok && value > 0 ? value : fallback;
}

QString selectAll(const TableDef& table)
{
    QStringList columns;
    for (const FieldDef& f : table.fields)
        columns << SqlDialect::quoted(f.name);
    return QStringLiteral("SELECT %1 FROM %2")
        .arg(columns.join(QLatin1String(", ")), SqlDialect::quoted(table.name));
}

} // namespace

Status BenchDataSet::open()
{
    // Built locally so that a failure partway leaves current() untouched; on an early return the
    // partly opened object is destroyed, closing whatever it had opened.
    std::unique_ptr<BenchDataSet> dataSet(new BenchDataSet);
    const QString home = qEnvironmentVariable("HANVARA_BENCH_HOME");
    Status s = home.isEmpty() ? dataSet->generate() : dataSet->openFolder(home);
    // The order matters: openRaw needs m_dataFolder, which openFolder or generate set, and
    // pickNumbers and describe query through database(). After the first failure the later steps
    // are skipped and that failure is returned.
    for (auto step : {&BenchDataSet::openRaw, &BenchDataSet::pickNumbers, &BenchDataSet::describe}) {
        if (s)
            s = (dataSet.get()->*step)();
    }
    if (!s)
        return s;
    // The data module comes last, on the program's connection, once the data has been checked.
    dataSet->m_dm = std::make_unique<TDm>(dataSet->database());
    QString error;
    if (!dataSet->m_dm->open(&error))
        return Status::failure(error);
    current() = std::move(dataSet);
    return Status::success();
}

void BenchDataSet::close()
{
    current().reset();
}

BenchDataSet& BenchDataSet::instance()
{
    // Dereferences the published pointer, so calling this before a successful open() or after
    // close() is undefined.
    return *current();
}

BenchDataSet::~BenchDataSet()
{
    // The data module goes first because it works on the store's connection; sqlite3_close does
    // nothing for a null handle.
    m_dm.reset();
    sqlite3_close(m_raw);
    m_store.close();
}

Status BenchDataSet::openFolder(const QString& home)
{
    // Either a data folder holding the database file or a program folder.
    if (QFileInfo::exists(DataStore::sqlitePath(home))) {
        m_dataFolder = home;
        return m_store.openSqlite(home);
    }
    // A folder without the database file counts as a program folder only when it holds
    // aliases.ini.
    if (!QFileInfo::exists(QDir(home).filePath(QStringLiteral("aliases.ini"))))
        return Status::failure(
            QStringLiteral("%1 holds no data; fill it with hanvara_datagen first").arg(home));
    // The data folder then comes from the alias the preparation chose, not from home itself.
    const Result<PreparedData> prepared
        = PrepareDataStore(ProgramFolders::withTrailingSeparator(QDir(home).absolutePath()), m_store);
    if (!prepared)
        return prepared.status();
    m_dataFolder = prepared->alias.path;
    return Status::success();
}

Status BenchDataSet::generate()
{
    // Kept as a member so the generated folder lasts as long as the data set; QTemporaryDir
    // removes it when destroyed.
    m_temporary = std::make_unique<QTemporaryDir>();
    if (!m_temporary->isValid())
        return Status::failure(QStringLiteral("no temporary folder"));
    DataGeneratorOptions options;
    options.home = m_temporary->path();
    options.customers = environmentNumber("HANVARA_BENCH_CUSTOMERS", 100000);
    options.visits = environmentNumber("HANVARA_BENCH_VISITS", 2000000);
    const Result<GeneratedDataSummary> generated = DataGenerator(options).run();
    if (!generated)
        return generated.status();
    return openFolder(m_temporary->path());
}

Status BenchDataSet::openRaw()
{
    const QByteArray path = QFile::encodeName(DataStore::sqlitePath(m_dataFolder));
    // Opened read-write without the create flag, so a missing file fails instead of leaving an
    // empty database; the error text is read from the handle sqlite returned.
    if (sqlite3_open_v2(path.constData(), &m_raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return Status::failure(QString::fromUtf8(sqlite3_errmsg(m_raw)));
    return Status::success();
}

Status BenchDataSet::pickNumbers()
{
    const TableDef& goMast = TableCatalogue::get(QStringLiteral("GoMast"));
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2")
                        .arg(SqlDialect::quoted(goMast.field(QStringLiteral("Gono"))->name),
                             SqlDialect::quoted(goMast.name))))
        return Status::failure(query.lastError().text());
    QStringList all;
    while (query.next())
        all << query.value(0).toString();
    if (all.isEmpty())
        return Status::failure(QStringLiteral("the data folder holds no customers"));
    // The fixed seed gives every run the same sequence of customers. Numbers are drawn with
    // replacement, so duplicates occur, and a single customer would fill all 512 places.
    std::mt19937 engine(42);
    std::uniform_int_distribution<qsizetype> pick(0, all.size() - 1);
    for (int i = 0; i < sampleSize; ++i) {
        m_numbers << all.at(pick(engine));
        // Converted once here so the raw benchmarks bind without converting inside their timed
        // loops; index i matches m_numbers[i].
        m_rawNumbers.push_back(m_numbers.last().toStdString());
    }
    return Status::success();
}

Status BenchDataSet::describe()
{
    QStringList counts;
    for (const char* name : {"GoMast", "Gomast2", "Inout", "Sales"}) {
        QSqlQuery query(database());
        if (!query.exec(
                QStringLiteral("SELECT COUNT(*) FROM %1").arg(SqlDialect::quoted(QLatin1String(name))))
            || !query.next())
            return Status::failure(query.lastError().text());
        // Gives entries such as "GoMast 100000", joined into the description.
        counts << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(query.value(0).toLongLong());
    }
    m_description
        = QStringLiteral("%1 (%2)").arg(QDir::cleanPath(m_dataFolder), counts.join(QLatin1String(", ")));
    return Status::success();
}

QString BenchDataSet::lookupStatement()
{
    const TableDef& goMast = TableCatalogue::get(QStringLiteral("GoMast"));
    return selectAll(goMast)
        + QStringLiteral(" WHERE %1 = ?").arg(SqlDialect::quoted(goMast.field("Gono")->name));
}

QString BenchDataSet::detailStatement(const QString& tableName, const QString& indexName)
{
    const TableDef& table = TableCatalogue::get(tableName);
    QStringList order;
    // Index names match case-insensitively; when none matches, the order is the counter field
    // alone.
    for (const IndexDef& index : table.indexes) {
        if (index.name.compare(indexName, Qt::CaseInsensitive) != 0)
            continue;
        for (const IndexPart& p : index.parts)
            order << SqlDialect::quoted(p.field) + (p.descending ? QStringLiteral(" DESC") : QString());
    }
    // The auto-increment field is appended last as a tiebreaker, so rows with equal index keys
    // still come in one fixed order.
    order << SqlDialect::quoted(table.autoIncrementField()->name);
    return selectAll(table)
        + QStringLiteral(" WHERE %1 = ? ORDER BY %2")
              .arg(SqlDialect::quoted(table.field("Gono")->name), order.join(QLatin1String(", ")));
}
