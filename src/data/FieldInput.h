#pragma once

#include "common/Result.h"

#include <QVariant>
#include <optional>

struct FieldDef;

// Reads a number typed for a catalogue field: digits with an optional sign,
// decimal point and thousands separators; an empty text is zero. Integer
// fields are counts (quantities, visits, cards issued); floating-point fields
// amounts (money, points). "inf", "nan" and exponents are not numbers here.
//
// Both kinds have a range small enough that every typed value, a price times
// a quantity and the totals summed from them stay exact in a double.
namespace FieldInput {

// A price times a quantity stays below 10^14, far below 2^53: balances
// summed from such values keep every won and the fractions of points.
constexpr double largestAmount = 999999999.0; // nine digits
constexpr double largestCount = 99999.0; // five digits

Result<QVariant> number(const FieldDef& field, const QString& typed);
// The same for a field named by its table and field name in the catalogue,
// for screens that hold no field definitions.
Result<QVariant> number(const QString& tableName, const QString& fieldName, const QString& typed);

// The typed text as a number (separators and surrounding blanks ignored), or
// std::nullopt when it is empty or not a plain decimal number.
std::optional<double> plainNumber(const QString& typed);
// An amount typed into the field captioned `caption`: a plain number within
// the amount range, else the message to show.
Result<double> amount(const QString& typed, const QString& caption);

QString notANumberMessage();
QString outOfRangeMessage(const QString& caption);

} // namespace FieldInput
