#pragma once

// The exit codes of hanvara-admin, as its help and the README list them.
namespace AdminExit {

inline constexpr int done = 0;
inline constexpr int refused = 1; // refused, or faults found
inline constexpr int usage = 2; // wrong arguments
inline constexpr int damaged = 3; // the store is damaged or another program holds it
inline constexpr int interrupted = 130; // stopped by Ctrl+C (128 + SIGINT), nothing changed

} // namespace AdminExit
