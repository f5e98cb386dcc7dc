#pragma once

#include "DeviceState.h"
#include "VemlinkBus.h"

// The part of the measurement refresh that the window and the command-line recorder share:
// reading the device, telling whether a real device answered, and the sense resistor read
// at start-up. What is shown of the result is each program's own business.
namespace MeasurementRead {

// Right after midnight the clock-driven parts of the device settle; nothing is read then.
inline constexpr double QuietSecondsAfterMidnight = 10.0;

enum class Outcome
{
    NoPresence,    // nothing answered the reset: every value stays as it was
    DeviceMissing, // something answered, but not the selected device
    Measured       // the register copies are fresh and converted into the measured values
};

// Reads the eight measurement registers in the fastest mode and all registers otherwise.
// A selection that no longer fits the found list counts as a missing device. `skipRom`
// addresses the fastest mode's read with Skip ROM instead of the selection, which stays as
// it is (the choice is FastestAddressing's).
bool ReadDevice(DeviceState &state, VemlinkBus &bus, bool fastest, bool skipRom = false);
// After a read that had a presence pulse: true when the selected device answered.
bool DeviceAnswered(const DeviceState &state);
// ReadDevice, DeviceAnswered and, when the device answered, ConvertMeasurements.
Outcome ReadAndConvert(DeviceState &state, VemlinkBus &bus, bool fastest, bool skipRom = false);
// Recalls the sense resistor block from EEPROM and sets SenseResistance from its code;
// false when nothing answered.
bool ReadSenseResistance(DeviceState &state, VemlinkBus &bus);

} // namespace MeasurementRead
