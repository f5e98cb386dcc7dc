#pragma once

#include "OffsetMath.h"

#include <QString>

#include <optional>

// What a finished offset calibration found, for the message that shows it.
struct CalibrationEvidence
{
    // The register before the run; empty when it could not be read.
    std::optional<int> oldOffset;
    int newOffset = 0;
    OffsetMath::SampleStatistics samples;
    // Ohms, as the currents are converted at.
    float senseResistance = 0.0f;

    // Offsets and readings in counts and milliamperes; a spread that shows current was
    // flowing adds the advice to run it again.
    QString text() const;
    bool spreadTooLarge() const { return OffsetMath::SpreadTooLarge(samples); }
};
