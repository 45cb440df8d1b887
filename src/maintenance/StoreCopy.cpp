/*
 * Copies every catalogue table from one open store into an empty target, which is either a
 * PostgreSQL database or a new SQLite file, and checks the result before committing. copyTo picks
 * the kind of target. copyToServer opens the server, and copyToFolder builds a SQLite file in a
 * temporary folder inside the data folder; both end in copyInto, which refuses a non-empty target
 * and hands over to Copier. Copier holds a read transaction on the source for the whole run and
 * counts the source rows first. Then, inside one target transaction, it creates and fills each
 * table, compares counts and customer totals, records the data version and commits. Any failure or
 * stop returns before the commit.
 */
#include "StoreCopy.h"

#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "data/TableCreation.h"
#include "data/Transaction.h"
#include "settings/ProgramFolders.h"
#include "settings/Settings.h"
#include "settings/StoreDataVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

namespace {

// Rows between two looks at the stop request and two progress reports.
constexpr int batchRows = 200;

// The target is another database than the program's store: its failures
// are told, not taken as damage of the store (StoreHealth); the source's
// rows are read as any of the program's.
template <typename T> Result<T> storeFailure(const QSqlError& error)
{
    // Wraps the target's error text as a failed Result of any value type, so the helpers below can
    // return it directly.
    return Result<T>::failure(StoreHealth::failureText(error));
}

// Executes one statement that returns no rows, carrying StoreHealth's text on failure. It is used
// for table creation, counter catch-up and the checkpoint on the target, and for the isolation
// statement on the source.
Status run(QSqlDatabase& db, const QString& statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        return Status::failure(StoreHealth::failureText(query.lastError()));
    return Status::success();
}

// Counts the table's rows with COUNT(*). A query that executes but yields no row is also a
// failure.
Result<qint64> rowCount(const QSqlDatabase& db, const TableDef& table)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + SqlDialect::quoted(table.name))
        || !query.next())
        return storeFailure<qint64>(query.lastError());
    return query.value(0).toLongLong();
}

// Orders by the primary index's fields so rows are read, and so inserted, in key order. An empty
// string leaves the engine's order; that happens when the catalogue has no index or its first
// index is not primary. For example, a primary index on No and Gono gives ORDER BY followed by the
// two quoted names joined by a comma.
QString primaryOrder(const TableDef& table)
{
    if (table.indexes.isEmpty() || !table.indexes.first().primary)
        return {};
    QStringList parts;
    for (const IndexPart& part : table.indexes.first().parts)
        parts << SqlDialect::quoted(part.field);
    return QStringLiteral(" ORDER BY ") + parts.join(QLatin1String(", "));
}

// The customer totals the counters keep up to date, by the customer's
// counter: "번호 성명: 방문 3, 매출금액 45000, 적립금액 450".
Result<QMap<qint64, QString>> customerTotals(const QSqlDatabase& db)
{
    // Reads every customer in one forward-only pass and renders its visit count, Amount and Point
    // into one text keyed by No. Printing with 17 significant digits makes two different doubles
    // give different texts, so comparing the texts compares the stored numbers.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT \"No\", \"Gono\", \"Name\", \"Incount\", \"Amount\", \"Point\" "
                                   "FROM \"GoMast\"")))
        return storeFailure<QMap<qint64, QString>>(query.lastError());
    // QMap::insert replaces, so a No seen twice keeps only the last row's text.
    QMap<qint64, QString> totals;
    while (query.next()) {
        totals.insert(query.value(0).toLongLong(),
                      QStringLiteral("%1 %2: 방문 %3, 매출금액 %4, 적립금액 %5")
                          .arg(query.value(1).toString(), query.value(2).toString())
                          .arg(query.value(3).toDouble(), 0, 'g', 17)
                          .arg(query.value(4).toDouble(), 0, 'g', 17)
                          .arg(query.value(5).toDouble(), 0, 'g', 17));
    }
    return totals;
}

// Lists each source customer whose text differs in the target or is missing there (marked as
// absent), then adds a line for the customer counts when they differ. A customer found only in the
// target shows up through the count line alone. For example, source {1: A, 2: B} and target {1: A}
// give one line for customer 2 and a count line "2 → 1".
QStringList totalsDifferences(const QMap<qint64, QString>& source, const QMap<qint64, QString>& target)
{
    QStringList differences;
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        const QString copied = target.value(it.key());
        if (copied != it.value())
            differences << QStringLiteral("고객 %1 → %2")
                               .arg(it.value(), copied.isEmpty() ? QStringLiteral("없음") : copied);
    }
    if (target.size() != source.size())
        differences << QStringLiteral("고객 수 %1 → %2").arg(source.size()).arg(target.size());
    return differences;
}

// Reads the source as one snapshot, so that the counts compared afterwards
// are those of the rows copied, while counters go on writing.
class SourceSnapshot
{
public:
    // Opens a transaction on the source and records in m_open whether it began. On PostgreSQL the
    // isolation level is raised to repeatable read right after BEGIN and before any query, which
    // is where PostgreSQL accepts it; every later SELECT in the transaction then sees one
    // snapshot.
    explicit SourceSnapshot(QSqlDatabase db)
        : m_db(std::move(db))
    {
        m_open = m_db.transaction();
        if (m_open && SqlDialect(m_db).isPostgres())
            run(m_db, QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
    }
    // The transaction only read, so it is ended with a rollback; nothing is ended when it never
    // began.
    ~SourceSnapshot()
    {
        if (m_open)
            m_db.rollback();
    }
    SourceSnapshot(const SourceSnapshot&) = delete;
    SourceSnapshot& operator=(const SourceSnapshot&) = delete;

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

// Runs one copy. countSource fills m_counts and m_total before any row is copied, and m_done grows
// by one per inserted row across all tables. progress and stop are held by reference, so the
// caller's objects must outlive run.
class Copier
{
public:
    Copier(QSqlDatabase source, QSqlDatabase target, const StoreCopyProgressCallback& progress,
           const StopRequest& stop)
        : m_source(std::move(source))
        , m_target(std::move(target))
        , m_progress(progress)
        , m_stop(stop)
    {
    }

    // The order matters. The snapshot is taken before counting, so the counts and the copied rows
    // come from the same state. Counting comes before copying, so progress knows the total. The
    // comparison and the version record happen inside the target transaction, so a difference
    // leaves nothing committed.
    Result<StoreCopyResult> run()
    {
        const SourceSnapshot snapshot(m_source);
        if (Status counted = countSource(); !counted)
            return Result<StoreCopyResult>::failure(counted.error());
        Transaction transaction(m_target);
        for (const TableDef& table : TableCatalogue::tables()) {
            if (Status copied = copyTable(table); !copied)
                return Result<StoreCopyResult>::failure(copied.error());
        }
        if (Status compared = compare(); !compared)
            return Result<StoreCopyResult>::failure(compared.error());
        if (Status recorded = StoreDataVersion::write(m_target, sourceVersion()); !recorded)
            return Result<StoreCopyResult>::failure(recorded.error());
        if (Status committed = transaction.commit(); !committed)
            return Result<StoreCopyResult>::failure(committed.error());
        // The table count equals the catalogue's size, because countSource appends one count per
        // catalogue table, including tables absent from the source.
        return StoreCopyResult{int(m_counts.size()), m_total};
    }

private:
    // The copy is of the version the source is at: a server's store says
    // it, a SQLite store's program folder has it in its settings.
    int sourceVersion() const
    {
        if (const std::optional<int> shared = StoreDataVersion::read(m_source))
            return *shared;
        // With no program folder known, the program's current data version is taken.
        const QString folder = ProgramFolders::programFolder();
        return folder.isEmpty()
            ? SettingsKeys::currentDataVersion
            : Settings(folder).readNumber(SettingsKeys::DataVersion, SettingsKeys::currentDataVersion);
    }

    Status countSource()
    {
        // m_counts is filled in catalogue order; compare pairs counts with tables by that index.
        for (const TableDef& table : TableCatalogue::tables()) {
            // A store of an older version may lack a table added since; it
            // is created empty on the target.
            const Result<qint64> count
                = TableExists(m_source, table.name) ? rowCount(m_source, table) : Result<qint64>(0);
            if (!count)
                return count.status();
            m_counts.append(*count);
            m_total += *count;
        }
        return Status::success();
    }

    Status copyTable(const TableDef& table)
    {
        // Creates the table on the target and copies its rows when the source has the table. It
        // then runs the dialect's counter catch-up statement when the dialect gives a non-empty
        // one, so the counter stands past the copied values. Indexes are built last, after all
        // rows are in.
        const SqlDialect dialect(m_target);
        if (Status created = ::run(m_target, dialect.createTableStatement(table)); !created)
            return created;
        if (TableExists(m_source, table.name)) {
            if (Status rows = copyRows(table); !rows)
                return rows;
        }
        if (const QString catchUp = dialect.counterCatchUpStatement(table); !catchUp.isEmpty()) {
            if (Status caught = ::run(m_target, catchUp); !caught)
                return caught;
        }
        return CreateIndexes(m_target, table);
    }

    Status copyRows(const TableDef& table)
    {
        // Reads the source with the catalogue's column list and inserts through one prepared
        // statement with one ? per field, binding by position. The SELECT and INSERT therefore
        // share one column order. Each value passes through RowStore::fitted for its field before
        // binding. A read failure goes through StoreHealth::note, as other reads of the program's
        // store do.
        const QString columns = SqlDialect::columnList(table);
        QSqlQuery read(m_source);
        read.setForwardOnly(true);
        if (!read.exec(QStringLiteral("SELECT %1 FROM %2%3")
                           .arg(columns, SqlDialect::quoted(table.name), primaryOrder(table))))
            return Status::failure(StoreHealth::note(read.lastError()));
        QSqlQuery write(m_target);
        const QStringList marks(table.fields.size(), QStringLiteral("?"));
        if (!write.prepare(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(SqlDialect::quoted(table.name), columns, marks.join(QLatin1String(", ")))))
            return Status::failure(StoreHealth::failureText(write.lastError()));
        while (read.next()) {
            for (int i = 0; i < table.fields.size(); ++i)
                write.bindValue(i, RowStore::fitted(table.fields.at(i), read.value(i)));
            if (!write.exec())
                return Status::failure(StoreHealth::failureText(write.lastError()));
            // Because m_done is not reset per table, progress is reported and the stop request
            // checked every 200 rows of the whole copy. For example, with 450 rows in the first
            // table, reports fall at rows 200 and 400 and then at 450 when the table ends.
            if (++m_done % batchRows == 0 && !advance(table))
                return Status::failure(ArchiveProgress::stoppedMessage());
        }
        // A last report at each table's end lets the display reach that table's final count
        // between batches; a stop seen here also fails the copy.
        return advance(table) ? Status::success() : Status::failure(ArchiveProgress::stoppedMessage());
    }

    bool advance(const TableDef& table)
    {
        // Shows the table's title, or its name when the title is empty. An unset callback or stop
        // request is skipped.
        if (m_progress)
            m_progress({table.title.isEmpty() ? table.name : table.title, m_done, m_total});
        return !(m_stop && m_stop());
    }

    // Recounts every target table against the source counts, then compares customer totals. The
    // source read still happens inside the snapshot, so it matches the counts. At most the first
    // ten differences go into the failure text.
    Status compare() const
    {
        QStringList differences;
        const QList<TableDef>& tables = TableCatalogue::tables();
        for (int i = 0; i < tables.size(); ++i) {
            const Result<qint64> copied = rowCount(m_target, tables.at(i));
            if (!copied)
                return copied.status();
            if (*copied != m_counts.at(i))
                differences << QStringLiteral("%1: %2건 → %3건")
                                   .arg(tables.at(i).name)
                                   .arg(m_counts.at(i))
                                   .arg(*copied);
        }
        const Result<QMap<qint64, QString>> before = customerTotals(m_source);
        const Result<QMap<qint64, QString>> after = customerTotals(m_target);
        if (!before || !after)
            return Status::failure(before ? after.error() : before.error());
        differences << totalsDifferences(*before, *after);
        if (differences.isEmpty())
            return Status::success();
        return Status::failure(QStringLiteral("옮긴 자료가 원래 자료와 다릅니다. 이전하지 않았습니다.\n")
                               + differences.mid(0, 10).join(QLatin1Char('\n')));
    }

    QSqlDatabase m_source;
    QSqlDatabase m_target;
    const StoreCopyProgressCallback& m_progress;
    const StopRequest& m_stop;
    QList<qint64> m_counts; // per catalogue table, in the source
    qint64 m_total = 0;
    qint64 m_done = 0;
};

QString uniqueConnectionName()
{
    // A fresh name on each call keeps the copy's connection apart from the program's own
    // connections and from any other copy in Qt's connection registry.
    return QStringLiteral("hanvara-copy-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

Result<StoreCopyResult> copyToServer(QSqlDatabase source, const PostgresTarget& server,
                                     const StoreCopyProgressCallback& progress, const StopRequest& stop)
{
    DataStore target(uniqueConnectionName());
    // Refuses a server database with any table before anything is written; copyInto checks
    // emptiness once more before it copies.
    if (Status opened = target.openPostgres(server); !opened)
        return Result<StoreCopyResult>::failure(opened.error());
    if (Status empty = StoreCopy::checkEmpty(target.database()); !empty)
        return Result<StoreCopyResult>::failure(empty.error());
    return StoreCopy::copyInto(source, target.database(), progress, stop);
}

// The file is closed before it moves: its write-ahead log is emptied into
// it first, so the one file holds every row.
Result<StoreCopyResult> buildSqlite(QSqlDatabase source, const QString& workFolder,
                                    const StoreCopyProgressCallback& progress, const StopRequest& stop)
{
    DataStore target(uniqueConnectionName());
    if (Status opened = target.openSqlite(workFolder); !opened)
        return Result<StoreCopyResult>::failure(opened.error());
    QSqlDatabase db = target.database();
    Result<StoreCopyResult> copied = StoreCopy::copyInto(std::move(source), db, progress, stop);
    // Only a successful copy is folded into the main file. TRUNCATE also empties the log file. A
    // failed copy is returned as it is.
    if (copied) {
        if (Status folded = run(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); !folded)
            return Result<StoreCopyResult>::failure(folded.error());
    }
    return copied;
}

Result<StoreCopyResult> copyToFolder(QSqlDatabase source, const QString& dataFolder,
                                     const StoreCopyProgressCallback& progress, const StopRequest& stop)
{
    if (!QDir().mkpath(dataFolder))
        return Result<StoreCopyResult>::failure(QStringLiteral("데이터 폴더를 만들 수 없습니다.\n")
                                                + QDir::toNativeSeparators(dataFolder));
    // A folder that already holds a store is refused before anything is written.
    if (DataStore::holdsData(dataFolder))
        return Result<StoreCopyResult>::failure(
            QStringLiteral("그 폴더에는 자료가 이미 있습니다. 빈 폴더로 옮기세요.\n")
            + QDir::toNativeSeparators(DataStore::sqlitePath(dataFolder)));
    // Built beside its final place and renamed: the folder gets a whole
    // store or none.
    QTemporaryDir work(QDir(dataFolder).filePath(QStringLiteral(".hanvara-copy-XXXXXX")));
    if (!work.isValid())
        return Result<StoreCopyResult>::failure(QStringLiteral("데이터 폴더에 파일을 만들 수 없습니다.\n")
                                                + QDir::toNativeSeparators(dataFolder));
    // QTemporaryDir removes the work folder, with whatever is left in it, when this function
    // returns, whether or not the copy succeeded.
    Result<StoreCopyResult> copied = buildSqlite(std::move(source), work.path(), progress, stop);
    // The file is renamed only after a successful copy. QFile::rename does not overwrite, so a
    // store file that appeared meanwhile makes this step fail instead of being replaced.
    if (copied && !QFile::rename(DataStore::sqlitePath(work.path()), DataStore::sqlitePath(dataFolder)))
        return Result<StoreCopyResult>::failure(
            QStringLiteral("새 데이터 파일을 제자리에 둘 수 없습니다.\n")
            + QDir::toNativeSeparators(DataStore::sqlitePath(dataFolder)));
    return copied;
}

} // namespace

Status StoreCopy::checkEmpty(const QSqlDatabase& target)
{
    // Only user tables count (QSql::Tables), not views or system tables. Any one of them refuses
    // the target, and the message gives how many there are.
    const QStringList tables = target.tables(QSql::Tables);
    if (tables.isEmpty())
        return Status::success();
    return Status::failure(QStringLiteral("옮겨 갈 데이터베이스가 비어 있지 않습니다 (테이블 %1개). "
                                          "빈 데이터베이스로만 옮길 수 있습니다.")
                               .arg(tables.size()));
}

Result<StoreCopyResult> StoreCopy::copyInto(QSqlDatabase source, QSqlDatabase target,
                                            const StoreCopyProgressCallback& progress,
                                            const StopRequest& stop)
{
    // The emptiness check is repeated here, so callers that pass an open store directly get the
    // same guard as copyTo's paths.
    if (Status empty = checkEmpty(target); !empty)
        return Result<StoreCopyResult>::failure(empty.error());
    return Copier(std::move(source), std::move(target), progress, stop).run();
}

Result<StoreCopyResult> StoreCopy::copyTo(QSqlDatabase source, const StoreCopyTarget& target,
                                          const StoreCopyProgressCallback& progress, const StopRequest& stop)
{
    // A parsed server address goes to PostgreSQL; otherwise the folder path gets a new SQLite
    // file.
    return target.server ? copyToServer(std::move(source), *target.server, progress, stop)
                         : copyToFolder(std::move(source), target.dataFolder, progress, stop);
}

QString StoreCopy::doneText(const StoreCopyResult& result)
{
    // The row count is grouped the Korean way; for example, 3456 becomes 3,456.
    return QStringLiteral("테이블 %1개, 자료 %2건을 옮겼습니다.")
        .arg(result.tableCount)
        .arg(QLocale(QLocale::Korean).toString(result.rowCount));
}
