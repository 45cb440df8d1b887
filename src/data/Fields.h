#pragma once

#include "TableDef.h"

#include <QVariant>
#include <QVariantMap>

// Field names checked against the catalogue. A name the table does not have
// is a programming error: it is logged, and aborts the process where the
// environment sets HANVARA_STRICT_FIELDS (every test does), so that a
// misspelt name fails in a test instead of reading as empty at the counter.
namespace Fields {

// The catalogue's definition of a field (names compare without letter case).
const FieldDef& of(const QString& tableName, const QString& fieldName);
// A row of the table as read from the store, by a checked field name.
QVariant value(const QVariantMap& row, const QString& tableName, const QString& fieldName);
// Reports a field name the table does not have.
void unknown(const QString& tableName, const QString& fieldName);

} // namespace Fields
