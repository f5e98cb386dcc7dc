/*
 * Converts a DeviceState's measured fields into LiveValues, scaling current from amperes to
 * milliamperes, and tells when nothing has been measured yet.
 */
#include "LiveValues.h"

#include "DeviceState.h"

namespace {

constexpr double kMilliampsPerAmp = 1000.0;

} // namespace

LiveValues LiveValues::of(const DeviceState &state)
{
    LiveValues values;
    values.voltage = state.MeasuredVoltage;
    values.currentMa = state.MeasuredCurrent * kMilliampsPerAmp;
    values.temperatureC = state.MeasuredTemperature;
    values.chargeMah = state.AccumulatedCharge;
    return values;
}

bool LiveValues::nothingMeasured() const
{
    // Accumulated charge is not tested: only voltage, current and temperature all exactly zero
    // count as nothing measured.
    return voltage == 0.0 && currentMa == 0.0 && temperatureC == 0.0;
}
