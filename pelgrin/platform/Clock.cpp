/*
 * Delay polls the time of day and runs window events in waits no longer than the time still owed.
 */
#include "Clock.h"

void Delay(Clock &clock, float seconds)
{
    // Zero, negative or NaN waits return at once.
    if (!(seconds > 0.0f))
        return;
    auto start = static_cast<float>(clock.secondsSinceMidnight());
    for (;;) {
        const auto now = static_cast<float>(clock.secondsSinceMidnight());
        if (start > now)
            start = now; // midnight passed: count again from the new day
        const float elapsed = now - start;
        if (elapsed >= seconds)
            return;
        clock.waitWithEvents(static_cast<double>(seconds - elapsed));
    }
}
