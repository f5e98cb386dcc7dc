#pragma once

#include "CurveSettings.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// One point of a voltage-capacity curve.
struct CurvePoint
{
    double capacityMah = 0.0;
    double voltage = 0.0;
};

// The voltage against capacity of one cycle's charge or discharge: its constant-current
// part, in segments that a gap, or a rest between two phases, separates. Capacities are
// magnitudes.
struct PhaseCurve
{
    int cycle = 0; // the cycle's number, from 1
    CurvePhase phase = CurvePhase::Discharge;
    std::vector<std::vector<CurvePoint>> segments;
    // +1 when the capacity grows with the charge moved (from zero at the phase's start), -1
    // when it shrinks (a discharge counted on from the cycle's start).
    double direction = 1.0;

    // The charge of the curve: what the constant-current part moved.
    double chargeMah = 0.0;
    // What was left out, so the caller can say it: constant-voltage tails, and samples
    // inside the phase at rest.
    double cvTailMah = 0.0;
    double cvTailSeconds = 0.0;
    std::size_t restSamples = 0;
    int gaps = 0; // breaks of the recording inside the phase, never bridged

    bool empty() const { return segments.empty(); }

    // The smallest and largest of one coordinate (&CurvePoint::voltage, ::capacityMah) over
    // every segment; none for a curve without points.
    std::optional<std::pair<double, double>> range(double CurvePoint::*coordinate) const
    {
        std::optional<std::pair<double, double>> extent;
        for (const auto &segment : segments)
            for (const CurvePoint &point : segment) {
                const double value = point.*coordinate;
                extent = extent ? std::pair(std::min(extent->first, value),
                                            std::max(extent->second, value))
                                : std::pair(value, value);
            }
        return extent;
    }
};
