#pragma once

#include "PhaseRules.h"
#include "Sample.h"

#include <cstddef>
#include <optional>
#include <vector>

// The figures of a recording between two markers, as the viewer's readout, pelgrin-data stats
// and the report show them. Plain numbers, no text and no widgets.
//
// The rule for what counts (the README says the same to the user):
// - The recording is the straight line through its samples, segment by segment; a gap (the
//   step into the first sample of a new segment) is never integrated across, and its time is
//   left out of every mean.
// - `samples` counts the recorded samples with from <= time <= to.
// - The value at a marker lies on that line: interpolated between the samples on either side.
//   A marker inside a gap takes the sample on the span's side of it; a marker outside the
//   recording the recording's first or last sample.
// - Means, standard deviations and integrals are over time (time-weighted) along that line,
//   a step cut by a marker counting with the part of it that lies between the markers;
//   minimum and maximum are of the samples between the markers and the two marker values.
// - Charge from the counter: the counter's change over each step (in part where a marker cuts
//   it), added to "in" when it rose and to "out" when it fell. Charge from the integral: the
//   same over the current (trapezoids). Energy: each step's mean voltage times its counter
//   charge, as the cycle table counts it.
struct SpanStatistics
{
    // One quantity: voltage (V), current (mA) or temperature (degrees C).
    struct Quantity
    {
        double atFrom = 0.0;
        double atTo = 0.0;
        double difference = 0.0; // atTo - atFrom
        double mean = 0.0;       // time-weighted
        double min = 0.0;
        double max = 0.0;
        double peakToPeak = 0.0;        // max - min
        double standardDeviation = 0.0; // time-weighted, of the population
    };
    // A step of the current between two neighbouring samples at a marker: ΔV/ΔI.
    struct CurrentStep
    {
        double seconds = 0.0; // time of the sample before the step
        double deltaVolts = 0.0;
        double deltaMa = 0.0;
        double milliohm = 0.0; // deltaVolts / deltaMa
    };
    // The recording stopped between these two samples' times.
    struct Gap
    {
        double from = 0.0;
        double to = 0.0;
    };

    // The markers, seconds as the recording counts them (from <= to).
    double from = 0.0;
    double to = 0.0;
    double seconds = 0.0;         // Δt: to - from
    double recordedSeconds = 0.0; // the part of Δt the recording covers without a gap
    std::size_t samples = 0;
    // Whether the span meets the recording at all; every figure is 0 otherwise.
    bool covered = false;

    Quantity voltage;
    Quantity current;
    Quantity temperature;

    // Magnitudes, mAh and mWh.
    double counterInMah = 0.0;
    double counterOutMah = 0.0;
    double integralInMah = 0.0;
    double integralOutMah = 0.0;
    double energyInMwh = 0.0;
    double energyOutMwh = 0.0;

    // Where the current steps by at least the rules' resistance step at a marker.
    std::optional<CurrentStep> stepAtFrom;
    std::optional<CurrentStep> stepAtTo;
    std::vector<Gap> gaps;

    // The figures between `from` and `to` (swapped when reversed). `bridgedSamples` are the
    // steps where the cycle analysis found the counter jumped (ascending sample indices): their
    // counter charge is the current's integral, as the cycle table counts it. Throws
    // std::invalid_argument when the columns' lengths differ.
    static SpanStatistics between(const SampleColumns &columns, double from, double to,
                                  const PhaseRules &rules = {},
                                  const std::vector<std::size_t> &bridgedSamples = {});
};
