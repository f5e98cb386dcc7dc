#pragma once

#include <QObject>

class QSocketNotifier;

// SIGINT, SIGTERM and SIGHUP as a Qt signal. The handler only writes the signal's number
// into a pipe (all a handler may safely do); the event loop reads it and asks for a clean
// stop, so the recording is written out whole before the program ends.
class SignalPipe : public QObject
{
    Q_OBJECT

public:
    explicit SignalPipe(QObject *parent = nullptr);
    ~SignalPipe() override;

    // False when the pipe or the handlers could not be set up; the signals then end the
    // program the default way.
    bool installed() const { return m_notifier != nullptr; }
    // The first signal received, 0 before any.
    int received() const { return m_received; }

signals:
    void stopRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
    int m_received = 0;
};
