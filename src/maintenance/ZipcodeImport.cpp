#include "ZipcodeImport.h"

#include "data/ParadoxTableReader.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace {

Result<int> failure(const QString& text)
{
    return Result<int>::failure(QStringLiteral("우편번호 파일을 읽을 수 없습니다.\n") + text);
}

} // namespace

namespace ZipcodeImport {

Result<int> replaceFrom(QSqlDatabase db, const QString& paradoxFile)
{
    const TableDef& book = TableCatalogue::get(QStringLiteral("Zipcode"));
    ParadoxTableReader reader;
    if (Status s = reader.open(paradoxFile); !s)
        return failure(s.error());
    // The file's columns that the book has, by name; the counter is ours.
    QList<QPair<int, QString>> taken;
    for (int c = 0; c < reader.columns().size(); ++c) {
        const FieldDef* field = book.field(reader.columns().at(c).name);
        if (field && field->type != FieldType::AutoIncrement)
            taken.append({c, field->name});
    }
    if (std::none_of(taken.begin(), taken.end(),
                     [](const auto& t) { return t.second == QLatin1String("Zipcode"); }))
        return failure(QStringLiteral("우편번호 항목이 없습니다."));

    Transaction transaction(db);
    QSqlQuery clear(db);
    if (!clear.exec(QStringLiteral("DELETE FROM ") + SqlDialect::quoted(book.name)))
        return failure(StoreHealth::note(clear.lastError()));
    RowStore store(db);
    QVariantList values;
    const int rows = reader.rowCount();
    for (int r = 0; r < rows; ++r) {
        if (Status s = reader.readRow(r, values); !s)
            return failure(s.error());
        QVariantMap row;
        for (const auto& [column, name] : taken)
            row.insert(name, values.value(column));
        if (const Result<qint64> stored = store.insert(book, row); !stored)
            return failure(stored.error());
    }
    if (Status s = transaction.commit(); !s)
        return failure(s.error());
    return rows;
}

} // namespace ZipcodeImport
