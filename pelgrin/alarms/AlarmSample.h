#pragma once

#include "AlarmCondition.h"

#include <limits>

// One sample as the alarms see it. A value the moment does not have (no running phase yet,
// no recording) is NaN, and no condition on it holds or clears.
struct AlarmSample
{
    static constexpr double None = std::numeric_limits<double>::quiet_NaN();

    // Seconds on a clock that never goes back (the sampling side unwraps midnight).
    double seconds = 0.0;
    double voltage = None;           // V
    double current = None;           // mA, negative when discharging
    double temperature = None;       // °C
    double accumulatedCharge = None; // mAh
    double phaseCharge = None;       // mAh, magnitude
    double recordingElapsed = None;  // s
    // A charge or discharge phase ended at this sample.
    bool phaseEnded = false;

    double value(AlarmQuantity quantity) const
    {
        switch (quantity) {
        case AlarmQuantity::Voltage:
            return voltage;
        case AlarmQuantity::Current:
            return current;
        case AlarmQuantity::Temperature:
            return temperature;
        case AlarmQuantity::AccumulatedCharge:
            return accumulatedCharge;
        case AlarmQuantity::PhaseCharge:
            return phaseCharge;
        case AlarmQuantity::RecordingElapsed:
            return recordingElapsed;
        case AlarmQuantity::PhaseEnded:
            break;
        }
        return None;
    }
};
