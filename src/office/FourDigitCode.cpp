#include "FourDigitCode.h"

#include "data/SqlDialect.h"
#include "data/TableDef.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int codeDigits = 4;
constexpr int highestCode = 9999;

} // namespace

namespace FourDigitCode {

Result<QString> next(const QSqlDatabase& db, const TableDef& table, const QString& codeField,
                     const QString& what)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2")
                        .arg(SqlDialect::quoted(codeField), SqlDialect::quoted(table.name))))
        return Result<QString>::failure(query.lastError().text());
    int highest = 0;
    while (query.next()) {
        bool numeric = false;
        const int code = query.value(0).toString().trimmed().toInt(&numeric);
        if (numeric && code > highest)
            highest = code;
    }
    if (highest >= highestCode)
        return Result<QString>::failure(
            QStringLiteral("%1 코드가 %2까지 모두 사용되었습니다.").arg(what).arg(highestCode));
    return QStringLiteral("%1").arg(highest + 1, codeDigits, 10, QLatin1Char('0'));
}

} // namespace FourDigitCode
