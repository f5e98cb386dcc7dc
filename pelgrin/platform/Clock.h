#pragma once

#include <QString>

// Time of day and waiting with window events running. Tests drive their own clock so
// that multi-second waits take no real time.
class Clock
{
public:
    virtual ~Clock() = default;

    // Seconds since local midnight.
    virtual double secondsSinceMidnight() = 0;
    // The time of day as the regional settings write it.
    virtual QString timeOfDayText() = 0;
    // Seconds on a clock that only ever runs forward, whatever is done to the time of day
    // (midnight, daylight saving time, a correction by hand): how long things really took.
    virtual double monotonicSeconds() = 0;
    // Lets pending window events run, waiting at most this long for more to arrive.
    virtual void waitWithEvents(double maxSeconds) = 0;
    // Lets pending window events run without waiting.
    virtual void processEvents() = 0;
};

// Waits the given seconds while window events run; restarts after midnight.
void Delay(Clock &clock, float seconds);
