#pragma once

#include "maintenance/ArchiveProgress.h"

// Ctrl+C (and a hang-up or termination) does not end the tool on the spot:
// it is noted, and the command stops at its next safe point, removes its
// staged work and leaves the store as it was. A second Ctrl+C ends the tool
// at once, with the guarantees of a crash.
namespace AdminInterrupt {

void install();
bool requested();
// For the core's long jobs: asks requested().
StopRequest stopRequest();

} // namespace AdminInterrupt
