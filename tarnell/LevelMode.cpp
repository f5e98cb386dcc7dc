/*
 * Sets the charge register to a stored level and records that value as the reference for discharge
 * counting.
 */
#include "LevelMode.h"

#include "DeviceAddress.h"
#include "DeviceImage.h"

namespace tarnell {

void runSetLevel(TarnellRecord &record, GaugeState &state, CheckedMath &math, bool full)
{
    DeviceImage image(record);
    const std::int32_t level = full ? state.LevelA : state.LevelB;
    // This is the inverse of the charge conversion in learn mode: level 500 with R 100 gives 500 *
    // 100 / 25 = 2000.
    state.ChargeRaw = math.narrow(static_cast<std::int64_t>(level) * state.DivisorR / 25);
    image.putPair(address::ChargeHigh, state.ChargeRaw);
    state.ChargeReference = state.ChargeRaw;
    image.putPair(address::DischargeHigh, record.AccumulatedDischarge / 20);
    if (full) {
        image.putPair(address::FullLevelHigh, state.LevelA);
    } else {
        image.put(address::EmptyLevelOut, state.LevelB);
    }
}

} // namespace tarnell
