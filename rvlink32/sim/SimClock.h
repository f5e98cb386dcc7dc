#pragma once

#include <chrono>
#include <cstdint>

namespace rvsim {

// Simulated time in seconds. By default the steady clock times a speed factor; a manual
// clock stands still until it is advanced, so tests step time instead of sleeping.
class SimClock
{
public:
    SimClock();

    double now() const;
    bool isManual() const { return m_manual; }
    double speed() const { return m_speed; }

    void setManual(bool manual);
    void setSpeed(double factor);
    // Only a manual clock moves this way; false for a running clock or a negative step.
    bool advance(std::int64_t milliseconds);

private:
    void rebase();

    bool m_manual = false;
    double m_speed = 1.0;
    double m_base = 0.0; // simulated seconds at m_realBase
    std::chrono::steady_clock::time_point m_realBase;
};

} // namespace rvsim
