#pragma once

#include "Clock.h"

// The computer's clock; waiting runs a local event loop so no processor time is burnt.
class SystemClock : public Clock
{
public:
    double secondsSinceMidnight() override;
    QString timeOfDayText() override;
    double monotonicSeconds() override;
    void waitWithEvents(double maxSeconds) override;
    void processEvents() override;
};
