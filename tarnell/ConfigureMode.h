#pragma once

#include "CheckedMath.h"
#include "GaugeState.h"
#include "tarnell2_1.h"

namespace tarnell {

// Mode 1: loads the tables, curves, threshold and divisor from the EEPROM image and sets
// AccumulatedDischarge and Scale in the record.
void runConfigure(TarnellRecord &record, GaugeState &state, CheckedMath &math);

} // namespace tarnell
