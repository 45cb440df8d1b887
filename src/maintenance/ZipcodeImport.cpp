/*
 * Fills the Zipcode table from a Paradox file read in a child process, all inside one transaction.
 * replaceFrom() hands IsolatedParadoxRead two callbacks. The table callback checks the file's
 * columns against the catalogue's definition and empties the table; the row callback then maps
 * each row onto the kept columns and inserts it. The commit is reached only when the read and
 * every insert succeeded, and each failure gets the same leading message.
 */
#include "ZipcodeImport.h"

#include "data/IsolatedParadoxRead.h"
#include "data/ParadoxTableFit.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace {

QString failureText(const QString& text)
{
    return QStringLiteral("우편번호 파일을 읽을 수 없습니다.\n") + text;
}

// The file's columns that the book has, by name; the counter is ours.
using Taken = QList<QPair<int, QString>>;

// Rejects a file whose column names ParadoxTableFit reports as a misfit, then keeps each file
// column that the book defines, except AutoIncrement fields. For example, file columns Seq,
// Zipcode, Addr against a book where Seq is auto-increment give {(1, Zipcode), (2, Addr)}.
Result<Taken> takenColumns(const TableDef& book, const QList<ParadoxColumn>& columns)
{
    QStringList names;
    for (const ParadoxColumn& column : columns)
        names << column.name;
    if (const QString misfit = ParadoxTableFit::misfit(book.name, names); !misfit.isEmpty())
        return Result<Taken>::failure(misfit);
    Taken taken;
    for (int c = 0; c < columns.size(); ++c) {
        const FieldDef* field = book.field(columns.at(c).name);
        if (field && field->type != FieldType::AutoIncrement)
            taken.append({c, field->name});
    }
    // A file that fits but has no Zipcode column is refused before any row is deleted.
    if (std::none_of(taken.begin(), taken.end(),
                     [](const auto& t) { return t.second == QLatin1String("Zipcode"); }))
        return Result<Taken>::failure(QStringLiteral("우편번호 항목이 없습니다."));
    return taken;
}

} // namespace

namespace ZipcodeImport {

Result<int> replaceFrom(QSqlDatabase db, const QString& paradoxFile)
{
    const TableDef& book = TableCatalogue::get(QStringLiteral("Zipcode"));
    Transaction transaction(db);
    RowStore store(db);
    Taken taken;
    int rows = 0;
    // The downloaded file is read like an older installation's tables: in a
    // child process, so that a damaged file cannot take the program down.
    const auto begin = [&](const IsolatedParadoxRead::Table& table) -> Status {
        // The read calls this before any row, so `taken` is set by the time the row callback uses
        // it.
        const Result<Taken> columns = takenColumns(book, table.columns);
        if (!columns)
            return columns.status();
        taken = *columns;
        QSqlQuery clear(db);
        // The delete runs inside the transaction opened above, so it is committed together with
        // the new rows.
        if (!clear.exec(QStringLiteral("DELETE FROM ") + SqlDialect::quoted(book.name)))
            return Status::failure(StoreHealth::note(clear.lastError()));
        return Status::success();
    };
    const auto row = [&](const QVariantList& values) -> Status {
        QVariantMap stored;
        for (const auto& [column, name] : taken)
            stored.insert(name, values.value(column));
        if (const Result<qint64> inserted = store.insert(book, stored); !inserted)
            return inserted.status();
        // Counts only inserted rows; the table was emptied first, so this is the book's new row
        // count.
        ++rows;
        return Status::success();
    };
    // Returning here skips the commit, so nothing from this run is committed.
    if (const Result<QString> read = IsolatedParadoxRead::read(paradoxFile, {begin, row}); !read)
        return Result<int>::failure(failureText(read.error()));
    if (Status s = transaction.commit(); !s)
        return Result<int>::failure(failureText(s.error()));
    return rows;
}

} // namespace ZipcodeImport
