#include "Watchdog.h"

#include <cstdio>
#include <cstdlib>

Watchdog::Watchdog(std::chrono::seconds busyLimit, std::chrono::seconds wallLimit, QObject *parent)
    : QObject(parent), m_busyLimit(busyLimit), m_wallLimit(wallLimit), m_lastBeatMs(nowMs())
{
    // Made on the event loop's thread: its processor clock is the one to watch.
    pthread_getcpuclockid(pthread_self(), &m_loopClock);
    m_lastBeatCpuMs = loopCpuMs();
    m_beat.setInterval(100);
    connect(&m_beat, &QTimer::timeout, this, &Watchdog::beat);
    m_beat.start();
    m_thread = std::thread([this] { watch(); });
}

Watchdog::~Watchdog()
{
    m_stop = true;
    m_thread.join();
}

std::int64_t Watchdog::nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t Watchdog::loopCpuMs() const
{
    timespec spent{};
    clock_gettime(m_loopClock, &spent);
    return static_cast<std::int64_t>(spent.tv_sec) * 1000 + spent.tv_nsec / 1000000;
}

void Watchdog::beat()
{
    m_lastBeatMs = nowMs();
    m_lastBeatCpuMs = loopCpuMs();
}

void Watchdog::watch()
{
    const std::int64_t busyLimit = std::chrono::milliseconds(m_busyLimit).count();
    const std::int64_t wallLimit = std::chrono::milliseconds(m_wallLimit).count();
    while (!m_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::int64_t stall = nowMs() - m_lastBeatMs.load();
        const std::int64_t busy = loopCpuMs() - m_lastBeatCpuMs.load();
        if (stall > m_longestStallMs.load())
            m_longestStallMs = stall;
        if (busy > m_longestBusyStallMs.load())
            m_longestBusyStallMs = busy;
        if (busy > busyLimit || stall > wallLimit) {
            std::fprintf(stderr,
                         "soak: HANG: the event loop has not run for %lld ms, %lld ms of them "
                         "busy\n",
                         static_cast<long long>(stall), static_cast<long long>(busy));
            std::fflush(stderr);
            std::abort();
        }
    }
}
