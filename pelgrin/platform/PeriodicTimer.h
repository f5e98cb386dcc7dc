#pragma once

#include <QObject>
#include <QTimer>

class QSocketNotifier;

// A repeating timer with QTimer's interface, for the main window's refresh and sampling.
//
// A QTimer of a few milliseconds falls behind on Linux: each wait is rounded up to a whole
// millisecond and measured from the moment of waking, so a 1 ms timer ticks about 900 times
// a second. Short intervals therefore run on a kernel interval timer whose ticks keep to a
// fixed schedule; longer ones, and systems without that timer, use a QTimer.
//
// Like a QTimer, a tick that comes while the last one is still being handled (a message box
// opened from it, say) is dropped, and so are ticks the program was too busy to take: one
// timeout per wake, never a burst to catch up.
class PeriodicTimer : public QObject
{
    Q_OBJECT

public:
    // Intervals below this many milliseconds keep to the kernel timer's schedule.
    static constexpr int ScheduledBelow = 20;

    explicit PeriodicTimer(QObject *parent = nullptr);
    ~PeriodicTimer() override;

    int interval() const { return m_interval; }
    // Restarts a running timer with the new interval, as QTimer does.
    void setInterval(int milliseconds);
    bool isActive() const { return m_active; }
    // Starts the timer, or restarts it when it runs.
    void start();
    // Sets the interval and starts, as QTimer::start(int) does.
    void start(int milliseconds);
    void stop();
    // True while the kernel timer, not a QTimer, paces the ticks.
    bool isScheduled() const;

signals:
    void timeout();

private:
    void arm();
    void disarm();
    void onScheduledTick();
    void deliver();
    void openScheduledTimer();

    int m_interval = 0;
    bool m_active = false;
    bool m_delivering = false;
    QTimer m_fallback;
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
