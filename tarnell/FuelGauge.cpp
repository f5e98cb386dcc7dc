/*
 * Checks a call's mode, voltage flag and configuration, then runs the selected mode on a copy of
 * the record and a copy of the persistent state. Both copies are written back only when run
 * returns TARNELL_DONE.
 */
#include "FuelGauge.h"

#include "CheckedMath.h"
#include "ComputeMode.h"
#include "ConfigureMode.h"
#include "DeviceAddress.h"
#include "DeviceImage.h"
#include "LearnMode.h"
#include "LevelMode.h"

#include <cstring>

namespace tarnell {

namespace {

bool knownMode(std::int32_t mode)
{
    // This relies on the mode numbers 0 to 4 being contiguous.
    return mode >= TARNELL_MODE_COMPUTE && mode <= TARNELL_MODE_LEARN;
}

// Modes 2 and 3 write the register and never look at the voltage.
bool checksVoltage(std::int32_t mode)
{
    return mode == TARNELL_MODE_COMPUTE || mode == TARNELL_MODE_CONFIGURE ||
           mode == TARNELL_MODE_LEARN;
}

} // namespace

std::int32_t FuelGauge::call(TarnellRecord &record)
{
    // Copied byte-wise: the caller's record need not be aligned for us.
    TarnellRecord work;
    std::memcpy(&work, &record, sizeof work);
    const std::int32_t mode = work.Mode;
    if (!knownMode(mode)) {
        return TARNELL_DONE;
    }
    // This is tested before the configured check, so an unconfigured mode 0 with bit 7 set returns
    // TARNELL_NO_VOLTAGE rather than TARNELL_REFUSED.
    if (checksVoltage(mode) && (DeviceImage(work).byte(address::VoltageHigh) & 0x80) != 0) {
        return TARNELL_NO_VOLTAGE;
    }
    // Every mode but configure divides by R, which only configure sets.
    if (mode != TARNELL_MODE_CONFIGURE && !m_state.configured()) {
        return TARNELL_REFUSED;
    }
    // The mode changes next, not m_state, so a refusal throws its changes away.
    GaugeState next = m_state;
    const std::int32_t result = run(mode, work, next);
    if (result == TARNELL_DONE) {
        m_state = next;
        std::memcpy(&record, &work, sizeof work);
    }
    return result;
}

std::int32_t FuelGauge::run(std::int32_t mode, TarnellRecord &record, GaugeState &state)
{
    CheckedMath math;
    switch (mode) {
    case TARNELL_MODE_COMPUTE:
        runCompute(record, state, math);
        break;
    case TARNELL_MODE_CONFIGURE:
        runConfigure(record, state, math);
        break;
    case TARNELL_MODE_SET_EMPTY:
        runSetLevel(record, state, math, false);
        break;
    case TARNELL_MODE_SET_FULL:
        runSetLevel(record, state, math, true);
        break;
    case TARNELL_MODE_LEARN:
        runLearn(record, state, math);
        break;
    default:
        return TARNELL_DONE;
    }
    // A refusal recorded in math at any point during the mode turns the call into TARNELL_REFUSED,
    // and call then commits nothing.
    return math.refused() ? TARNELL_REFUSED : TARNELL_DONE;
}

} // namespace tarnell
