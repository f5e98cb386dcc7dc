#pragma once

#include "LiveValues.h"
#include "Phase.h"
#include "Sample.h"

#include <cstdint>
#include <optional>
#include <vector>

// How the computer's time of day moved from one refresh to the next, against the time that
// really passed.
enum class ClockMove
{
    Steady,     // as the time passed
    Midnight,   // the day turned over
    SetBack,    // the clock was set back (the end of daylight saving time, a correction)
    SetForward, // the clock was set forward (or the computer slept through it)
};

// One refresh of the device as every consumer takes it: the log line, the trend charts, the
// alarms, the running phase, the recorder's status and printing, the broker.
struct LiveSample
{
    // Counts the refreshes taken, from 1.
    std::int64_t number = 0;
    // Seconds on the live path's own clock: it starts at the first refresh's time of day and
    // runs on by the time that really passed, never back, across midnight and clock changes.
    double seconds = 0.0;
    // The computer's time of day at the refresh, as the log's stamps give it.
    double timeOfDay = 0.0;
    LiveValues values;
    // The refresh read only the measurement registers, a thousand times a second.
    bool fastest = false;

    ClockMove clockMove = ClockMove::Steady;
    // By how much the time of day moved beyond the time that passed (SetBack, SetForward).
    double clockMoveSeconds = 0.0;

    // The phase the cell is in; empty until the first refresh is placed (at the next one).
    std::optional<Phase> phase;
    // Phases that ended with this refresh, in order (rests too).
    std::vector<Phase> endedPhases;
    // A charge or discharge ended with this refresh.
    bool chargeOrDischargeEnded = false;

    // The sample as the analysis takes it.
    Sample analysisSample() const;
};
