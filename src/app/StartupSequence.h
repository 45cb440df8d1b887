#pragma once

#include "DataFolderResolver.h"
#include "data/DataStore.h"
#include "data/TableCreation.h"

#include <functional>

// The data side of start-up: find (or create) the data folder through the
// alias, open the data store, create every missing table with its indexes
// and default rows, and record the data version. A failure carries the
// Korean message to show before the program ends.
struct PreparedData
{
    DatabaseAlias alias;
    CreatedNowMarkers createdNow;
    int previousVersion = 0;
    // Customer numbers held by more than one customer (older data): the
    // index that keeps numbers unique waits until they are renumbered.
    QStringList duplicateCustomerNumbers;
};

// `beforeOpening` runs with the data folder of a local store once it is
// known, before the store is opened (the folder's lock, the import of an older
// installation's tables); its failure ends start-up with its message, before
// an empty store is created. `openServer` opens a store on a PostgreSQL
// server (asking for a password, offering to try again); by default one try.
// `confirmNewStore` is asked before a new store replaces one that the
// settings say existed (ResolveDataFolder). An empty failure message means
// the user chose to end the program.
Result<PreparedData>
PrepareDataStore(const QString& programFolder, DataStore& store,
                 const std::function<Status(const QString&)>& beforeOpening = {},
                 const std::function<bool(const QString&)>& confirmNewStore = {},
                 const std::function<Status(DataStore&, const PostgresTarget&)>& openServer = {});

namespace StartupMessages {
inline const QString storeNotOpened = QStringLiteral("데이터 파일을 열 수 없습니다.");
inline const QString tablesNotCreated = QStringLiteral("데이터 테이블을 만들 수 없습니다.");
// Empty when there are none.
QString duplicateNumbersMessage(const QStringList& numbers);
} // namespace StartupMessages
