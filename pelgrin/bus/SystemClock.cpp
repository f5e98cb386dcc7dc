#include "SystemClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTime>
#include <QTimer>

#include <algorithm>

double SystemClock::secondsSinceMidnight()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

QString SystemClock::timeOfDayText()
{
    // Hours without a leading zero, then minutes and seconds: the form Japanese regional
    // settings give (9:05:07), without the time zone the long locale format would add.
    return QTime::currentTime().toString(QStringLiteral("H:mm:ss"));
}

void SystemClock::waitWithEvents(double maxSeconds)
{
    // Short slices keep the caller's midnight check and elapsed-time test accurate.
    const int ms = static_cast<int>(std::clamp(maxSeconds * 1000.0, 1.0, 50.0));
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void SystemClock::processEvents()
{
    QCoreApplication::processEvents();
}
