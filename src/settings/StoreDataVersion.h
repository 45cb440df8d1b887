#pragma once

#include "common/Result.h"

#include <QSqlDatabase>
#include <optional>

// The data version of a store shared on a server, kept in the store itself
// (a one-row table "HanvaraVersion", outside the table catalogue): every
// counter then sees the version the last upgrade left, and a second counter
// does not run the upgrades again. A SQLite store keeps its version in the
// program folder's Hanvara.ini, as it always did.
namespace StoreDataVersion {

// The version the server's store records; nullopt for a SQLite store or a
// server's store that records none yet.
std::optional<int> read(const QSqlDatabase& db);
// Records the version in a server's store; nothing for a SQLite store.
Status write(const QSqlDatabase& db, int version);

} // namespace StoreDataVersion
