#pragma once

#include "common/Result.h"

#include <QSqlDatabase>
#include <functional>
#include <optional>
#include <utility>

// A business transaction tried again when the shared store turned it away
// for a reason that passes. PostgreSQL ends one of two transactions that got
// in each other's way (a serialization failure, a deadlock); a server that
// was restarted leaves the connection dead until it is opened again. `work`
// opens its own Transaction and commits it: what a failed attempt wrote was
// rolled back with it, so every attempt starts clean. Other failures (a
// refused value, a missing row) are returned at once, unchanged.
namespace RetriedTransaction {

inline constexpr int attempts = 4;

Status run(const QSqlDatabase& db, const std::function<Status()>& work);

// The Korean texts of what was given up.
QString conflictMessage();
QString lostConnectionMessage();
QString unknownOutcomeMessage();

inline Status statusOf(const Status& status)
{
    return status;
}
template <typename T> Status statusOf(const Result<T>& result)
{
    return result.status();
}

} // namespace RetriedTransaction

// Runs `work` (returning Status or Result<T>) through RetriedTransaction::run.
template <typename Work> auto withRetries(const QSqlDatabase& db, Work work) -> decltype(work())
{
    using Outcome = decltype(work());
    std::optional<Outcome> last;
    const Status status = RetriedTransaction::run(db, [&] {
        last.emplace(work());
        return RetriedTransaction::statusOf(*last);
    });
    if (status && last)
        return std::move(*last);
    return Outcome::failure(status.error());
}
