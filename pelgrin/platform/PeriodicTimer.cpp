#include "PeriodicTimer.h"

#include <QPointer>
#include <QSocketNotifier>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#endif

PeriodicTimer::PeriodicTimer(QObject *parent) : QObject(parent)
{
    connect(&m_fallback, &QTimer::timeout, this, &PeriodicTimer::deliver);
    openScheduledTimer();
}

PeriodicTimer::~PeriodicTimer()
{
#ifdef Q_OS_LINUX
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

void PeriodicTimer::openScheduledTimer()
{
#ifdef Q_OS_LINUX
    m_fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0)
        return; // the QTimer paces every interval
    m_notifier = new QSocketNotifier(static_cast<qintptr>(m_fd), QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &PeriodicTimer::onScheduledTick);
#endif
}

bool PeriodicTimer::isScheduled() const
{
    return m_active && m_fd >= 0 && m_interval > 0 && m_interval < ScheduledBelow;
}

void PeriodicTimer::setInterval(int milliseconds)
{
    m_interval = milliseconds;
    if (m_active)
        start();
}

void PeriodicTimer::start()
{
    disarm();
    m_active = true;
    arm();
}

void PeriodicTimer::start(int milliseconds)
{
    m_interval = milliseconds;
    start();
}

void PeriodicTimer::stop()
{
    disarm();
    m_active = false;
}

void PeriodicTimer::arm()
{
    if (!isScheduled()) {
        m_fallback.setTimerType(m_interval < ScheduledBelow ? Qt::PreciseTimer : Qt::CoarseTimer);
        m_fallback.start(m_interval);
        return;
    }
#ifdef Q_OS_LINUX
    const long nanoseconds = static_cast<long>(m_interval) * 1000000L;
    const itimerspec period{{0, nanoseconds}, {0, nanoseconds}};
    if (::timerfd_settime(m_fd, 0, &period, nullptr) != 0) {
        m_fallback.setTimerType(Qt::PreciseTimer);
        m_fallback.start(m_interval);
    }
#endif
}

void PeriodicTimer::disarm()
{
    m_fallback.stop();
#ifdef Q_OS_LINUX
    if (m_fd < 0)
        return;
    // Setting the timer also clears the count of periods not yet read.
    const itimerspec off{};
    ::timerfd_settime(m_fd, 0, &off, nullptr);
#endif
}

void PeriodicTimer::onScheduledTick()
{
#ifdef Q_OS_LINUX
    // Reading empties the count of elapsed periods; the ones missed are not made up.
    std::uint64_t expirations = 0;
    ssize_t got = -1;
    do {
        got = ::read(m_fd, &expirations, sizeof expirations);
    } while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof expirations) || expirations == 0)
        return;
    deliver();
#endif
}

void PeriodicTimer::deliver()
{
    if (m_delivering || !m_active)
        return;
    m_delivering = true;
    // The notifier stays quiet while a handler runs its own event loop, so that loop is not
    // woken a thousand times a second by ticks that would only be dropped.
    if (m_notifier)
        m_notifier->setEnabled(false);
    const QPointer<PeriodicTimer> alive(this);
    emit timeout();
    if (!alive)
        return;
    if (m_notifier)
        m_notifier->setEnabled(true);
    m_delivering = false;
}
