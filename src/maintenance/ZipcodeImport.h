#pragma once

#include "common/Result.h"

#include <QSqlDatabase>

// Replaces the rows of the postal code book (table Zipcode) with those of a
// downloaded Paradox table, in one transaction: when the file cannot be read
// or holds no postal code column, the book stays as it was.
namespace ZipcodeImport {

// The result is the number of rows now in the book.
Result<int> replaceFrom(QSqlDatabase db, const QString& paradoxFile);

} // namespace ZipcodeImport
