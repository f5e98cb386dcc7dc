#pragma once

struct DeviceState;

// The four measurements of one refresh in the units every consumer shows and writes: the
// one place where the device's amperes become milliamperes.
struct LiveValues
{
    double voltage = 0.0;      // V
    double currentMa = 0.0;    // mA, negative when discharging
    double temperatureC = 0.0; // °C
    // mAh in the single precision the device's conversion gives, so the log writes it as
    // it always has.
    float chargeMah = 0.0f;

    static LiveValues of(const DeviceState &state);
    // Before the first refresh every measurement is exactly zero.
    bool nothingMeasured() const;
};
