/*
 * Keeps the postal code table. add, change, remove and row go through a RowStore on the book's
 * connection, and each replaces a failure with one Korean message; write failures pass through
 * StoreHealth::failedWrite. nearestDong and findTown build their own SQL on the same connection.
 * nearestDong finds the first district at or after a text in the grid's district order, and when
 * none qualifies it falls back to the first row in the reversed order.
 */
#include "ZipcodeBook.h"

#include "data/Fields.h"
#include "data/ResultModel.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString numField = QStringLiteral("Num");
const QString dongField = QStringLiteral("Dong");

QString storeFailed()
{
    return StoreHealth::failedWrite(QStringLiteral("우편번호를 저장하지 못했습니다. 다시 시도해 주세요."));
}
const QString readFailed = QStringLiteral("우편번호를 읽지 못했습니다.");

// The district order of the grid: the district, then the counter, so that
// equal districts keep the order in which they were stored.
QString dongOrder(bool reversed)
{
    // Blank districts (NULL) first, as the empty text: PostgreSQL would put
    // them last unless told.
    const QString direction = reversed ? QStringLiteral(" DESC") : QString();
    // The direction applies to both keys, so the reversed form also reverses the counter and moves
    // blanks to the end, as in Dong DESC NULLS LAST, Num DESC.
    return QStringLiteral(" ORDER BY %1%3 NULLS %4, %2%3")
        .arg(SqlDialect::quoted(dongField), SqlDialect::quoted(numField), direction,
             reversed ? QStringLiteral("LAST") : QStringLiteral("FIRST"));
}

} // namespace

ZipcodeBook::ZipcodeBook(QSqlDatabase db)
    : m_db(db)
    , m_store(std::make_unique<RowStore>(db))
{
}

ZipcodeBook::~ZipcodeBook() = default;

const TableDef& ZipcodeBook::table()
{
    return TableCatalogue::get(QStringLiteral("Zipcode"));
}

Result<qint64> ZipcodeBook::add(const QVariantMap& values)
{
    const Result<qint64> num = m_store->insert(table(), values);
    // The store's own failure is replaced by the book's message.
    return num ? num : Result<qint64>::failure(storeFailed());
}

Status ZipcodeBook::change(qint64 num, const QVariantMap& values)
{
    return m_store->update(table(), numField, num, values) ? Status::success()
                                                           : Status::failure(storeFailed());
}

Status ZipcodeBook::remove(qint64 num)
{
    return m_store->remove(table(), numField, num) ? Status::success() : Status::failure(storeFailed());
}

Result<QVariantMap> ZipcodeBook::row(qint64 num)
{
    const Result<QVariantMap> found = m_store->fetchOne(table(), numField, num);
    return found ? found : Result<QVariantMap>::failure(readFailed);
}

Result<std::optional<qint64>> ZipcodeBook::nearestDong(const QString& text)
{
    const QString select = QStringLiteral("SELECT %1 FROM %2")
                               .arg(SqlDialect::quoted(numField), SqlDialect::quoted(table().name));
    // A blank district (NULL, as imported books have them) counts as the empty
    // text, and a null text is bound as the empty one: NULL compares with nothing.
    const QString blank = QStringLiteral("");
    // COALESCE lets blank districts take part as the empty text, which sorts first, matching the
    // NULLS FIRST of the forward order.
    const Result<std::optional<qint64>> atOrAfter
        = firstNum(select + QStringLiteral(" WHERE COALESCE(%1, '') >= ?").arg(SqlDialect::quoted(dongField))
                       + dongOrder(false),
                   {text.isNull() ? blank : text});
    // A read failure or a found row ends the search here; only an empty match falls through.
    if (!atOrAfter || atOrAfter->has_value())
        return atOrAfter;
    // No district is at or after the text, so the first row of the reversed order, which is the
    // grid's last row, is taken; an empty book gives nothing.
    return firstNum(select + dongOrder(true), {});
}

Result<std::optional<qint64>> ZipcodeBook::firstNum(const QString& statement, const QVariantList& bound)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // LIMIT 1 is appended after the ORDER BY that every caller's statement ends with.
    query.prepare(statement + QStringLiteral(" LIMIT 1"));
    for (const QVariant& value : bound)
        query.addBindValue(value);
    if (!query.exec())
        return Result<std::optional<qint64>>::failure(readFailed);
    // A query without rows gives an empty optional, not a failure.
    return query.next() ? std::optional<qint64>(query.value(0).toLongLong()) : std::nullopt;
}

Status ZipcodeBook::findTown(ResultModel& model, const QString& town, const QStringList& fields)
{
    QStringList columns;
    for (const QString& field : fields)
        columns << SqlDialect::quoted(Fields::of(table().name, field).name);
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("SELECT %1 FROM \"Zipcode\" WHERE \"Dong\" LIKE ? ORDER BY \"Num\"")
                           .arg(columns.join(QLatin1String(", ")))))
        return Status::failure(StoreHealth::note(query.lastError()));
    // The town is wrapped in % on both sides to make a substring match.
    query.addBindValue(QLatin1Char('%') + town + QLatin1Char('%'));
    // The query is prepared and bound here but not executed; model.fill takes ownership of it.
    return model.fill(std::move(query));
}
