#pragma once

#include "Cycle.h"
#include "Phase.h"
#include "PhaseTracker.h"

#include <vector>

// Groups phases into cycles: the first cycle begins with the recording, and each charge
// phase that follows a discharge begins the next one. A recording that starts discharging
// thus begins with a cycle holding only that discharge.
class CycleTable
{
public:
    // `resistance` ascending by sample, as the tracker gives it.
    static std::vector<Cycle> build(const std::vector<Phase> &phases,
                                    const std::vector<ResistanceStep> &resistance);

    // The middle value (the mean of the two middle ones for an even count); none when empty.
    static std::optional<double> median(std::vector<double> values);

private:
    static Cycle summarise(const std::vector<Phase> &phases, std::size_t first, std::size_t end);
};
