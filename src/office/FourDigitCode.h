#pragma once

#include "common/Result.h"

#include <QSqlDatabase>
#include <QString>

struct TableDef;

// The four-digit codes of the office tables (designers, account titles).
namespace FourDigitCode {

constexpr int highest = 9999;

// The code for a new row: the highest numeric value of `field` plus 1,
// written with four digits ("0001" for an empty table). Codes below the
// highest that were freed by a deletion are never given again. After
// "9999" the result is a failure with `exhaustedText`.
Result<QString> next(QSqlDatabase db, const TableDef& table, const QString& field,
                     const QString& exhaustedText);

// A typed code as four digits ("12" -> "0012"); empty when the text is not
// a whole number from 0 to 9999.
QString formatted(const QString& typed);

} // namespace FourDigitCode
