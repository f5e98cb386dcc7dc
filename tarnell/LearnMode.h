#pragma once

#include "CheckedMath.h"
#include "GaugeState.h"
#include "tarnell2_1.h"

namespace tarnell {

// Mode 4: re-learn Scale so that the span between levels A and B matches the present
// charge above level B, and rescale the tables with it. Scale 0 is refused.
void runLearn(TarnellRecord &record, GaugeState &state, CheckedMath &math);

} // namespace tarnell
