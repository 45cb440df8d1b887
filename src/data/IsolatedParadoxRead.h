#pragma once

#include "IsolatedRun.h"
#include "ParadoxTableReader.h"

#include <functional>

// Reads one Paradox table of an older data folder where a damaged file can
// do no harm: the layout is checked first, then pxlib reads the rows in a
// child process with a time and memory limit, and the rows come back one by
// one. A file that fails is refused with a short Korean reason; a table is
// only read whole, with exactly the rows its header counts.
namespace IsolatedParadoxRead {

struct Table
{
    QList<ParadoxColumn> columns;
    qint64 rowCount = 0;
};

struct Handlers
{
    std::function<Status(const Table&)> begin;
    std::function<Status(const QVariantList& values)> row; // values as finalValue gives them
};

// Success: the name of the memo file whose memos could not be read (each
// such memo holds the part kept in its record), empty when all were read.
Result<QString> read(const QString& path, const Handlers& handlers,
                     const IsolatedRun::Limits& limits = IsolatedRun::Limits());

} // namespace IsolatedParadoxRead
