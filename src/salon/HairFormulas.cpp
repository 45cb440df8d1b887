/*
 * Reads and writes the colour formula lines of visits in table Formula, where each line carries
 * its visit's InoutNo, the customer's Gono, the visit day and a LineNo. Every read goes through
 * rows, which prepares a statement, binds its values in order and copies the named fields of each
 * result row into a map; lineOf then rebuilds the lines. saveForVisit checks the visit in Inout
 * inside a transaction run through withRetries, and write then replaces that visit's lines.
 * historyOf joins the customer's visits in Inout with their formula lines in memory.
 */
#include "HairFormulas.h"

#include "data/RetriedTransaction.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const TableDef& formulaTable()
{
    return TableCatalogue::get(QStringLiteral("Formula"));
}

QString quoted(const char* name)
{
    return SqlDialect::quoted(QLatin1String(name));
}

// The seven line fields in FormulaEntry column order, so the first ColumnCount result fields line
// up with the columns.
QString lineColumns()
{
    QStringList columns;
    for (const char* name : {"Product", "Shade", "Grams", "Developer", "DevPct", "Minutes", "Note"})
        columns << quoted(name);
    return columns.join(QStringLiteral(", "));
}

// Fields missing from the row read as empty text or zero.
FormulaLine lineOf(const QVariantMap& row)
{
    return {
        row.value(QStringLiteral("Product")).toString(), row.value(QStringLiteral("Shade")).toString(),
        row.value(QStringLiteral("Grams")).toDouble(),   row.value(QStringLiteral("Developer")).toString(),
        row.value(QStringLiteral("DevPct")).toDouble(),  row.value(QStringLiteral("Minutes")).toInt(),
        row.value(QStringLiteral("Note")).toString()};
}

// An empty text is stored as one, not as NULL.
QString stored(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QString storeFailedMessage()
{
    return StoreHealth::failedWrite(QStringLiteral("염색 처방을 저장하지 못했습니다. 다시 시도해 주세요."));
}

} // namespace

HairFormulas::HairFormulas(QSqlDatabase db)
    : m_db(db)
    , m_store(std::make_unique<RowStore>(db))
{
}

HairFormulas::~HairFormulas() = default;

QString HairFormulas::readFailedMessage()
{
    return QStringLiteral("염색 처방을 읽지 못했습니다.");
}

QString HairFormulas::missingVisitMessage()
{
    return QStringLiteral("처방을 넣을 시술 내역을 찾을 수 없습니다.");
}

// Copies the first columns fields of each result row under their record names, so the count must
// not exceed the number of fields selected. Prepare and exec failures are both noted with
// StoreHealth and reported with the same read message.
Result<QList<QVariantMap>> HairFormulas::rows(const QString& statement, const QVariantList& bound,
                                              int columns)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        StoreHealth::note(query.lastError());
        return Result<QList<QVariantMap>>::failure(readFailedMessage());
    }
    for (const QVariant& value : bound)
        query.addBindValue(value);
    if (!query.exec()) {
        StoreHealth::note(query.lastError());
        return Result<QList<QVariantMap>>::failure(readFailedMessage());
    }
    QList<QVariantMap> found;
    while (query.next()) {
        QVariantMap row;
        const QSqlRecord record = query.record();
        for (int i = 0; i < columns; ++i)
            row.insert(record.fieldName(i), query.value(i));
        found << row;
    }
    return found;
}

Result<FormulaLines> HairFormulas::ofVisit(qint64 visitNo)
{
    // Returns the lines of one visit in LineNo order, with Num breaking ties.
    const Result<QList<QVariantMap>> found
        = rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4, %5")
                   .arg(lineColumns(), quoted("Formula"), quoted("InoutNo"), quoted("LineNo"), quoted("Num")),
               {visitNo}, FormulaEntry::ColumnCount);
    if (!found)
        return Result<FormulaLines>::failure(found.error());
    FormulaLines lines;
    for (const QVariantMap& row : *found)
        lines << lineOf(row);
    return lines;
}

Result<FormulaLines> HairFormulas::lastOf(const QString& gono)
{
    // Finds the visit of the customer's newest formula line by day, taking the highest InoutNo
    // within that day, and then reads that visit's lines.
    const Result<QList<QVariantMap>> newest
        = rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4 DESC, %1 DESC LIMIT 1")
                   .arg(quoted("InoutNo"), quoted("Formula"), quoted("Gono"), quoted("GDate")),
               {gono}, 1);
    if (!newest)
        return Result<FormulaLines>::failure(newest.error());
    // A customer with no formula lines gets an empty list rather than a failure.
    if (newest->isEmpty())
        return FormulaLines{};
    return ofVisit(newest->first().value(QStringLiteral("InoutNo")).toLongLong());
}

Result<QList<FormulaVisit>> HairFormulas::historyOf(const QString& gono)
{
    // Returns the customer's visits with the newest day first and, within a day, the higher
    // counter first.
    const Result<QList<QVariantMap>> visits
        = rows(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE %8 = ? ORDER BY %2 DESC, %1 DESC")
                   .arg(quoted("No"), quoted("GDate"), quoted("HairGubun"), quoted("HairStyle"),
                        quoted("Damdang"), quoted("Pay"), quoted("Inout"), quoted("Gono")),
               {gono}, 6);
    if (!visits)
        return Result<QList<FormulaVisit>>::failure(visits.error());
    // Reads all of the customer's lines in one query, with InoutNo as an eighth field so they can
    // be grouped by visit.
    const Result<QList<QVariantMap>> lines
        = rows(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %2, %5, %6")
                   .arg(lineColumns(), quoted("InoutNo"), quoted("Formula"), quoted("Gono"), quoted("LineNo"),
                        quoted("Num")),
               {gono}, FormulaEntry::ColumnCount + 1);
    if (!lines)
        return Result<QList<FormulaVisit>>::failure(lines.error());
    QHash<qint64, FormulaLines> byVisit;
    // Appending in query order keeps each visit's lines in LineNo order.
    for (const QVariantMap& row : *lines)
        byVisit[row.value(QStringLiteral("InoutNo")).toLongLong()] << lineOf(row);
    QList<FormulaVisit> history;
    for (const QVariantMap& row : *visits) {
        const qint64 no = row.value(QStringLiteral("No")).toLongLong();
        // A visit with no formula lines gets an empty list from the hash.
        history.append({no, row.value(QStringLiteral("GDate")).toString(),
                        row.value(QStringLiteral("HairGubun")).toString(),
                        row.value(QStringLiteral("HairStyle")).toString(),
                        row.value(QStringLiteral("Damdang")).toString(),
                        row.value(QStringLiteral("Pay")).toDouble(), byVisit.value(no)});
    }
    return history;
}

// Deletes every line of the visit and then inserts the new ones numbered from 1, so passing no
// lines clears the formula. It opens no transaction of its own; saveForVisit holds one around it.
Status HairFormulas::write(qint64 visitNo, const QString& gono, const QString& day, const FormulaLines& lines)
{
    if (!m_store->remove(formulaTable(), QStringLiteral("InoutNo"), visitNo))
        return Status::failure(storeFailedMessage());
    for (int i = 0; i < lines.size(); ++i) {
        const FormulaLine& line = lines.at(i);
        const QVariantMap row{{QStringLiteral("InoutNo"), visitNo},
                              {QStringLiteral("Gono"), stored(gono)},
                              {QStringLiteral("GDate"), stored(day)},
                              {QStringLiteral("LineNo"), i + 1},
                              {QStringLiteral("Product"), stored(line.product)},
                              {QStringLiteral("Shade"), stored(line.shade)},
                              {QStringLiteral("Grams"), line.grams},
                              {QStringLiteral("Developer"), stored(line.developer)},
                              {QStringLiteral("DevPct"), line.developerPercent},
                              {QStringLiteral("Minutes"), line.minutes},
                              {QStringLiteral("Note"), stored(line.note)}};
        if (!m_store->insert(formulaTable(), row))
            return Status::failure(storeFailedMessage());
    }
    return Status::success();
}

Status HairFormulas::saveForVisit(qint64 visitNo, const FormulaLines& lines)
{
    return withRetries(m_db, [&] {
        Transaction transaction(m_db);
        if (!transaction.isActive())
            return Status::failure(storeFailedMessage());
        // The visit row is read inside the transaction so that its Gono and GDate can be copied
        // onto each line, which is what lets lastOf and historyOf find the lines by customer.
        const Result<QVariantMap> visit
            = m_store->fetchOne(TableCatalogue::get(QStringLiteral("Inout")), QStringLiteral("No"), visitNo);
        if (!visit)
            return Status::failure(storeFailedMessage());
        // An empty map means that no visit has this counter.
        if (visit->isEmpty())
            return Status::failure(missingVisitMessage());
        const Status written = write(visitNo, visit->value(QStringLiteral("Gono")).toString(),
                                     visit->value(QStringLiteral("GDate")).toString(), lines);
        if (!written)
            return written;
        // A failed commit is reported with the same store failure message.
        return transaction.commit().ok() ? Status::success() : Status::failure(storeFailedMessage());
    });
}
