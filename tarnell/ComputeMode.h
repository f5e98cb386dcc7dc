#pragma once

#include "CheckedMath.h"
#include "GaugeState.h"
#include "tarnell2_1.h"

namespace tarnell {

// Mode 0: remaining capacity, percentages, energy, curve value and discharge counting
// for the present register values. Needs a configured state.
void runCompute(TarnellRecord &record, GaugeState &state, CheckedMath &math);

} // namespace tarnell
