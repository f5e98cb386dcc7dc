#pragma once

#include "PeriodicTimer.h"

// Stops a timer for the life of a modal dialog and puts it back as it was, however the dialog
// ends.
class TimerPause
{
public:
    explicit TimerPause(PeriodicTimer &timer) : m_timer(timer), m_wasActive(timer.isActive())
    {
        m_timer.stop();
    }
    ~TimerPause()
    {
        if (m_wasActive)
            m_timer.start();
    }
    TimerPause(const TimerPause &) = delete;
    TimerPause &operator=(const TimerPause &) = delete;

private:
    PeriodicTimer &m_timer;
    bool m_wasActive;
};
