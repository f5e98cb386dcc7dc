#pragma once

#include "Clock.h"

// A clock that moves only when told to, or when someone waits on it.
class ManualClock : public Clock
{
public:
    double now = 12 * 3600.0;
    double totalWaited = 0.0;
    int eventPumps = 0;

    double secondsSinceMidnight() override { return now; }
    QString timeOfDayText() override;
    void waitWithEvents(double maxSeconds) override;
    void processEvents() override;
    void advance(double seconds);
};
