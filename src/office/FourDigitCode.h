#pragma once

#include "common/Result.h"

#include <QSqlDatabase>

struct TableDef;

// The codes of designers, suppliers and account titles: four digits,
// "0001" upward.
namespace FourDigitCode {

// The highest numeric value of the code field plus 1, written with four
// digits ("0001" for an empty table). Codes below the highest that were
// freed by a deletion are never given again. Past "9999" the result is a
// failure whose text names what ran out (`what`, for example "디자이너").
Result<QString> next(const QSqlDatabase& db, const TableDef& table, const QString& codeField,
                     const QString& what);

} // namespace FourDigitCode
