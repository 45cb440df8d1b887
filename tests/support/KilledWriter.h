#pragma once

#include <functional>

// Forks a writer `rounds` times and SIGKILLs each one at a random moment
// within its first half second, after checking that it is still writing
// (it exits with a code of its own on an error). The writer gets the
// round's number and never returns. False with a test failure recorded
// when a writer stopped before it was killed.
bool KillWritersAtRandom(int rounds, const std::function<void(int round)>& writeUntilKilled);
