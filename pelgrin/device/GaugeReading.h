#pragma once

#include <optional>
#include <string>

// What the fuel-gauge readouts show: how the last attempt went and the values of the last
// computation that succeeded. Pure C++, no Qt.
struct GaugeReading
{
    enum class Status
    {
        NoLibrary,     // the gauge library could not be loaded
        NoDevice,      // no device chosen or its EEPROM could not be read
        NotConfigured, // the device's EEPROM holds no usable pack parameters
        Live,          // computed from the latest measurement
        NoVoltage,     // the library answered "voltage out of range"
        Refused,       // the library refused the call
        NotRefreshed   // the refresh reads only the measurement registers ("最高速")
    };

    // Below this the current counts as rest: offset and noise of the reading stay under it.
    static constexpr double RestCurrentMa = 5.0;

    Status status = Status::NoDevice;
    bool hasValues = false; // the values below come from a successful computation
    bool stale = false;     // ... but not from the latest measurement

    int percentB = 0;
    int percentC = 0;
    int remainingB = 0; // mAh above empty level B
    int remainingC = 0; // mAh above empty level C
    int energyB = 0;    // joules, as the library gives them
    int energyC = 0;
    int accumulatedDischarge = 0; // mAh over the pack's life
    int charge = 0;               // mAh in the accumulated-current register
    int levelA = 0;               // full level at the temperature of the computation
    int levelC = 0;
    int temperature = 0;    // whole degrees the levels were taken at
    double currentMa = 0.0; // the current at the computation, negative when discharging
    double voltage = 0.0;   // the cell's voltage under its load at the computation

    // The energy left above a level: remaining capacity times the cell's present voltage.
    double energyMwh(int remaining) const { return remaining * voltage; }

    std::string libraryError; // with NoLibrary: where it was looked for and why it failed

    // remaining / discharge current; nothing unless discharging.
    std::optional<double> hoursToEmpty(int remaining) const;
    // (full level - charge) / charge current; nothing unless charging.
    std::optional<double> hoursToFull() const;
};
