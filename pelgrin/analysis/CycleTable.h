#pragma once

#include "Cycle.h"
#include "Phase.h"
#include "PhaseTracker.h"

#include <vector>

// Whether the recording's first and last samples lie inside a charge or discharge (the state
// of the phase they belong to): that phase was cut off by the recording.
struct RecordingEnds
{
    bool cutAtStart = false;
    bool cutAtEnd = false;
};

// Groups phases into cycles: the first cycle begins with the recording, and each charge
// phase that follows a discharge begins the next one. A recording that starts discharging
// thus begins with a cycle holding only that discharge.
class CycleTable
{
public:
    // `resistance` ascending by sample, as the tracker gives it.
    static std::vector<Cycle> build(const std::vector<Phase> &phases,
                                    const std::vector<ResistanceStep> &resistance,
                                    RecordingEnds ends = {});

    // The middle value (the mean of the two middle ones for an even count); none when empty.
    static std::optional<double> median(std::vector<double> values);

private:
    static void markCutEnds(std::vector<Cycle> &cycles, const std::vector<Phase> &phases,
                            RecordingEnds ends);
    static void rateCapacity(std::vector<Cycle> &cycles);
    static Cycle summarise(const std::vector<Phase> &phases, std::size_t first, std::size_t end);
};
