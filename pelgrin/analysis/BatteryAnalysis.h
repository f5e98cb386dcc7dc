#pragma once

#include "Cycle.h"
#include "Phase.h"
#include "PhaseRules.h"
#include "PhaseTracker.h"
#include "Sample.h"

#include <vector>

// The battery tests a recording holds: its phases, cycles and resistance steps.
class BatteryAnalysis
{
public:
    struct Result
    {
        std::vector<Phase> phases; // with a Gap phase at every break
        std::vector<Cycle> cycles;
        std::vector<ResistanceStep> resistance;
        std::vector<std::size_t> bridgedSamples; // ascending
        // Samples whose step from the sample before is a gap, never integrated; ascending.
        std::vector<std::size_t> gapSamples;
        // The median step of the whole recording; the analysis itself follows the steps
        // around each step.
        double usualIntervalSeconds = 0.0;
    };

    // Charge and energy put in and taken out over part of a recording. Magnitudes.
    struct Totals
    {
        double chargedMah = 0.0;
        double chargedMwh = 0.0;
        double dischargedMah = 0.0;
        double dischargedMwh = 0.0;
    };

    static Result analyse(const SampleColumns &samples, const PhaseRules &rules = {});

    // The median step between samples within segments, from an even spread of at most a few
    // ten thousand steps. 0 with fewer than two samples.
    static double usualInterval(const SampleColumns &samples);

    // Over the steps between samples with from <= time <= to, by the same rules as the
    // analysis: gaps left out, jumps of the counter bridged as `result` found them.
    static Totals totals(const SampleColumns &samples, const Result &result, double from,
                         double to);
};
