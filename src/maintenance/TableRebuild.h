#pragma once

#include "common/Result.h"

#include <QList>
#include <QString>
#include <functional>

// Checks the database, adds the kept daily takings up again from the visit
// and sale rows and rebuilds the indexes of the main tables, then
// rewrites the file without its free pages. Runs on a connection of its own
// (any thread); the data module's tables must be closed meanwhile. A damaged
// database is reported and left as it is.
namespace TableRebuild {

inline constexpr int progressMaximum = 9;

// The tables in their order, each with the progress value after it.
struct Step
{
    const char* table;
    int progressAfter;
};
const QList<Step>& steps();

Status run(const QString& databasePath, const std::function<void(int)>& progress = {});

} // namespace TableRebuild
