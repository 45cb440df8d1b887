/*
 * Hands out and normalises the four-digit codes: next scans every stored code for the largest
 * number, and formatted reshapes a typed code.
 */
#include "FourDigitCode.h"

#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "data/TableDef.h"

#include <QSqlError>
#include <QSqlQuery>

namespace FourDigitCode {

namespace {

constexpr int digits = 4;

// Pads with leading zeros to four digits: 7 gives "0007".
QString written(int code)
{
    return QStringLiteral("%1").arg(code, digits, 10, QLatin1Char('0'));
}

} // namespace

Result<QString> next(QSqlDatabase db, const TableDef& table, const QString& field,
                     const QString& exhaustedText)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2")
                        .arg(SqlDialect::quoted(field), SqlDialect::quoted(table.name))))
        return Result<QString>::failure(StoreHealth::note(query.lastError()));
    int largest = 0;
    while (query.next()) {
        bool numeric = false;
        // Whitespace is trimmed and values that are not numbers are skipped. For example, "0001",
        // " 12 " and "AB" leave largest at 12, so the result is "0013".
        const int code = query.value(0).toString().trimmed().toInt(&numeric);
        if (numeric && code > largest)
            largest = code;
    }
    // At FourDigitCode::highest or above no further code is given, and the caller's text becomes
    // the failure.
    if (largest >= highest)
        return Result<QString>::failure(exhaustedText);
    return written(largest + 1);
}

QString formatted(const QString& typed)
{
    bool numeric = false;
    const int code = typed.trimmed().toInt(&numeric);
    // Non-numbers, negatives and values above highest give an empty string; "7" gives "0007".
    if (!numeric || code < 0 || code > highest)
        return {};
    return written(code);
}

} // namespace FourDigitCode
