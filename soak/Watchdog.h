#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

// Watches the program's event loop from a thread of its own. The loop beats every tenth of
// a second; a loop that stops beating for the hang limit is a hang, and the run ends with
// an abort so the sanitizer prints where every thread stood.
class Watchdog : public QObject
{
    Q_OBJECT

public:
    explicit Watchdog(std::chrono::seconds hangLimit, QObject *parent = nullptr);
    ~Watchdog() override;

    // The longest time the event loop went without a beat, in milliseconds.
    std::int64_t longestStallMs() const { return m_longestStallMs.load(); }

private:
    static std::int64_t nowMs();
    void watch();

    QTimer m_beat;
    std::chrono::seconds m_hangLimit;
    std::atomic<std::int64_t> m_lastBeatMs;
    std::atomic<std::int64_t> m_longestStallMs{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
