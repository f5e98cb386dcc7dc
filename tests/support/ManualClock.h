#pragma once

#include "Clock.h"

// A clock that moves only when told to, or when someone waits on it. Its monotonic seconds
// follow every forward move of `now` (and midnight); setWallClock() changes the time of day
// alone, as a user correcting the computer's clock does.
class ManualClock : public Clock
{
public:
    double now = 12 * 3600.0;
    double totalWaited = 0.0;
    int eventPumps = 0;

    double secondsSinceMidnight() override { return now; }
    QString timeOfDayText() override;
    double monotonicSeconds() override;
    void setWallClock(double secondsSinceMidnight);
    void waitWithEvents(double maxSeconds) override;
    void processEvents() override;
    void advance(double seconds);

private:
    double m_monotonic = 1000.0;
    double m_seenNow = -1.0;
};
