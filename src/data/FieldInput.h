#pragma once

#include "common/Result.h"

#include <QVariant>

struct FieldDef;

// Reads a number typed for a catalogue field: digits with an optional sign,
// decimal point and thousands separators; an empty text is zero. Integer
// fields take whole numbers within 32 bits; floating-point fields (money,
// points, counts of visits) finite values of at most fifteen digits, which a
// double holds exactly. "inf", "nan" and exponents are not numbers here.
namespace FieldInput {

Result<QVariant> number(const FieldDef& field, const QString& typed);
// The same for a field named by its table and field name in the catalogue,
// for screens that hold no field definitions.
Result<QVariant> number(const QString& tableName, const QString& fieldName, const QString& typed);

QString notANumberMessage();
QString outOfRangeMessage(const QString& caption);

} // namespace FieldInput
