/*
 * Maps steady-clock time onto simulated seconds as a base plus scaled real time, and freezes it in
 * manual mode.
 */
#include "SimClock.h"

namespace rvsim {

SimClock::SimClock() : m_realBase(std::chrono::steady_clock::now()) {}

double SimClock::now() const
{
    if (m_manual)
        return m_base;
    const std::chrono::duration<double> real = std::chrono::steady_clock::now() - m_realBase;
    return m_base + real.count() * m_speed;
}

// Folding elapsed time into m_base before a mode or speed change keeps now() continuous instead of
// letting it jump.
void SimClock::rebase()
{
    m_base = now();
    m_realBase = std::chrono::steady_clock::now();
}

void SimClock::setManual(bool manual)
{
    rebase();
    m_manual = manual;
}

void SimClock::setSpeed(double factor)
{
    rebase();
    m_speed = factor;
}

bool SimClock::advance(std::int64_t milliseconds)
{
    if (!m_manual || milliseconds < 0)
        return false;
    m_base += static_cast<double>(milliseconds) / 1000.0;
    return true;
}

} // namespace rvsim
