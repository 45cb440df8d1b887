#pragma once

#include "ArchiveProgress.h"
#include "StoreCopyTarget.h"
#include "common/Result.h"
#include "data/DataStore.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

// "자료 이전": the whole store copied into an empty store of the other
// engine, every table of the catalogue with its rows as they are (counters
// included), all or nothing. Afterwards every table's row count and every
// customer's totals are compared between the two; a difference leaves the
// target as it was.
struct StoreCopyProgress
{
    QString table; // the table being copied, as staff call it
    qint64 rowsDone = 0;
    qint64 rowCount = 0;
};
using StoreCopyProgressCallback = std::function<void(const StoreCopyProgress&)>;

struct StoreCopyResult
{
    int tableCount = 0;
    qint64 rowCount = 0;
};

namespace StoreCopy {

// Refuses a target that holds anything: a copy never mixes with other rows.
Status checkEmpty(const QSqlDatabase& target);

// Copies into an open, empty store in one transaction, committed only when
// the comparison found no difference. `stop` cuts the copy off and leaves
// the target as it was.
Result<StoreCopyResult> copyInto(QSqlDatabase source, QSqlDatabase target,
                                 const StoreCopyProgressCallback& progress = {},
                                 const StopRequest& stop = {});

// Opens the target itself: the server's database, or a new SQLite file built
// in a work folder inside the data folder and renamed into place once
// complete (nothing is left behind on failure).
Result<StoreCopyResult> copyTo(QSqlDatabase source, const StoreCopyTarget& target,
                               const StoreCopyProgressCallback& progress = {}, const StopRequest& stop = {});

// "테이블 12개, 자료 3,456건을 옮겼습니다.": the report of a finished copy.
QString doneText(const StoreCopyResult& result);

} // namespace StoreCopy
