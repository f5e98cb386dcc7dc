/*
 * A test clock whose time of day is the public `now` in seconds since midnight. monotonicSeconds()
 * derives elapsed time from the moves of `now` it sees between calls, and setWallClock() jumps the
 * time of day without adding to that.
 */
#include "ManualClock.h"

#include <QCoreApplication>
#include <QTime>

#include <algorithm>
#include <cmath>

QString ManualClock::timeOfDayText()
{
    // For example, now = 45296.5 gives 45296500 ms and "12:34:56".
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::fmod(now, 86400.0) * 1000.0))
        .toString(QStringLiteral("H:mm:ss"));
}

double ManualClock::monotonicSeconds()
{
    if (m_seenNow >= 0.0) {
        double step = now - m_seenNow;
        // A large backward step means `now` went past midnight. For example, from 86390 to 5 the
        // step is -86385, and adding 86400 gives 15 seconds.
        if (step < -43200.0)
            step += 86400.0; // midnight
        // A test that moves `now` back by hand changes the time of day, not elapsed time.
        m_monotonic += std::max(step, 0.0);
    }
    // The first call only records `now`, so elapsed time starts at 1000.
    m_seenNow = now;
    return m_monotonic;
}

void ManualClock::setWallClock(double secondsSinceMidnight)
{
    // Counts any forward move made so far before the jump, then marks the new time as already
    // seen.
    monotonicSeconds();
    now = secondsSinceMidnight;
    m_seenNow = now;
}

void ManualClock::waitWithEvents(double maxSeconds)
{
    // Always waits the full time, since nothing here can end the wait early.
    advance(maxSeconds);
    totalWaited += maxSeconds;
    processEvents();
}

void ManualClock::processEvents()
{
    ++eventPumps;
    QCoreApplication::processEvents();
}

void ManualClock::advance(double seconds)
{
    // Wraps past midnight, e.g. 86000 + 500 gives 100.
    now = std::fmod(now + seconds, 86400.0);
}
