#pragma once

// What happened to this thread's writes, counted so that a retry can tell
// what went wrong in its attempt by comparing the counts before and after.
namespace WriteAttempts {

// A shared store ended a transaction in favour of another (SQLSTATE 40001
// serialization failure, 40P01 deadlock); StoreHealth counts them.
void conflictNoted();
int conflicts();
// A commit was sent on a live connection (Transaction).
void commitSent();
int commits();

} // namespace WriteAttempts
