#include "SystemClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTime>
#include <QTimer>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <ctime>
#else
#include <QElapsedTimer>
#endif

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

double SystemClock::monotonicSeconds()
{
#ifdef Q_OS_LINUX
    // The boot-time clock also counts a suspended computer: a cell goes on charging while the
    // computer sleeps, and the sleep must not look like a clock set back.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#else
    static QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.nsecsElapsed() * 1e-9;
#endif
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
