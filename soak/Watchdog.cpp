#include "Watchdog.h"

#include <cstdio>
#include <cstdlib>

Watchdog::Watchdog(std::chrono::seconds hangLimit, QObject *parent)
    : QObject(parent), m_hangLimit(hangLimit), m_lastBeatMs(nowMs())
{
    m_beat.setInterval(100);
    connect(&m_beat, &QTimer::timeout, this, [this] { m_lastBeatMs = nowMs(); });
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

void Watchdog::watch()
{
    const std::int64_t limit = std::chrono::milliseconds(m_hangLimit).count();
    while (!m_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::int64_t stall = nowMs() - m_lastBeatMs.load();
        if (stall > m_longestStallMs.load())
            m_longestStallMs = stall;
        if (stall > limit) {
            std::fprintf(stderr, "soak: HANG: the event loop has not run for %lld ms\n",
                         static_cast<long long>(stall));
            std::fflush(stderr);
            std::abort();
        }
    }
}
