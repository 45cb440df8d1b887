#pragma once

#include "common/Result.h"
#include "data/DataStore.h"

// "연결 시험": whether a PostgreSQL store can be opened as given, on a
// connection of its own that is closed again at once.
namespace StoreConnection {

Status test(const PostgresTarget& target);

} // namespace StoreConnection
