#pragma once

#include "CheckedMath.h"
#include "GaugeState.h"
#include "tarnell2_1.h"

namespace tarnell {

// Modes 2 and 3: set the accumulated-current register to the empty level B or the full
// level A of the last computation, and start discharge counting from there.
void runSetLevel(TarnellRecord &record, GaugeState &state, CheckedMath &math, bool full);

} // namespace tarnell
