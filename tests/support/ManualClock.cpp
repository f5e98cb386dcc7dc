#include "ManualClock.h"

#include <QCoreApplication>
#include <QTime>

#include <cmath>

QString ManualClock::timeOfDayText()
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::fmod(now, 86400.0) * 1000.0))
        .toString(QStringLiteral("H:mm:ss"));
}

void ManualClock::waitWithEvents(double maxSeconds)
{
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
    now = std::fmod(now + seconds, 86400.0);
}
