#pragma once

#include "common/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// Customer numbers: texts of exactly ReadEnd digits, zero-padded.
namespace CustomerNumbering {

// The number written with the mask of `width` zeros; a width below 1 or above
// 18 gives no mask, and the number is written without padding.
QString formatNumber(qint64 number, int width);

// The next free number: the largest numeric customer number plus 1 (1 for an
// empty register), written with the mask. Numbers of different widths (after
// ReadEnd was changed) are compared as numbers, so the result is never a
// number already in use.
Result<QString> nextNumber(const QSqlDatabase& db, int width);

// The customer number inside typed or card-read digits: a text shorter than 5
// characters is first written with at least 5 digits; then `length`
// characters from the 1-based position `start` (fewer where the text ends).
QString lookupKey(const QString& delivered, int start, int length);

// The values of a new customer row.
QVariantMap newCustomerDefaults(const QString& gono, const QString& name, const QDate& today);

} // namespace CustomerNumbering
