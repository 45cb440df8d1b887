#pragma once

#include "SetupRow.h"

// The salon-wide settings row as the screens use it: read from the store once
// and kept, stored through here so that the kept row follows, forgotten when
// a restore or an import replaced the store. Rows are kept per connection and
// database file; a row written by any other path (StoreChanges) is read
// again.
namespace StoreSettings {

// The kept row, read first when there is none; a failed read is not kept.
Result<SetupRow> read(QSqlDatabase db);
// The kept row, or the values a new store starts with when it cannot be read.
SetupRow current(QSqlDatabase db);
// Stores the row; the next read takes it as stored.
Result<qint64> store(QSqlDatabase db, const SetupRow& row);
// Forgets every kept row.
void forget();

} // namespace StoreSettings
