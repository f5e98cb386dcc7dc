#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

#include <pthread.h>
#include <time.h>

// Watches the program's event loop from a thread of its own. The loop beats every tenth of
// a second. A stall is measured twice: in wall time, which also grows while a busy machine
// gives the process no processor, and in the processor time the event loop's thread spent
// without beating, which only the program itself makes grow. A loop that burns a minute of
// processor time, or stands still for ten minutes, without beating is a hang: the run ends
// with an abort so the sanitizer prints where every thread stood.
class Watchdog : public QObject
{
    Q_OBJECT

public:
    Watchdog(std::chrono::seconds busyLimit, std::chrono::seconds wallLimit,
             QObject *parent = nullptr);
    ~Watchdog() override;

    // The longest times the event loop went without a beat, in milliseconds.
    std::int64_t longestStallMs() const { return m_longestStallMs.load(); }
    std::int64_t longestBusyStallMs() const { return m_longestBusyStallMs.load(); }

private:
    static std::int64_t nowMs();
    std::int64_t loopCpuMs() const;
    void beat();
    void watch();

    QTimer m_beat;
    std::chrono::seconds m_busyLimit;
    std::chrono::seconds m_wallLimit;
    clockid_t m_loopClock{};
    std::atomic<std::int64_t> m_lastBeatMs;
    std::atomic<std::int64_t> m_lastBeatCpuMs{0};
    std::atomic<std::int64_t> m_longestStallMs{0};
    std::atomic<std::int64_t> m_longestBusyStallMs{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
