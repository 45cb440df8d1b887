/*
 * Keeps per-thread counters of write conflicts and sent commits; each thread sees only its own
 * counts.
 */
#include "WriteAttempts.h"

namespace {
thread_local int conflictCount = 0;
thread_local int commitCount = 0;
} // namespace

namespace WriteAttempts {

void conflictNoted()
{
    ++conflictCount;
}

int conflicts()
{
    return conflictCount;
}

void commitSent()
{
    ++commitCount;
}

int commits()
{
    return commitCount;
}

} // namespace WriteAttempts
