#pragma once

#include "LiveStep.h"

#include <QObject>

class Clock;
struct DeviceState;

// The live path's one entry: each refresh that measured the device gives one LiveSample to
// whoever listens (the alarms, the running phase, the log, the broker).
class LiveFeed : public QObject
{
    Q_OBJECT

public:
    explicit LiveFeed(const PhaseRules &rules = {}, QObject *parent = nullptr);

    // The device's converted measurements after a refresh, at the clock's present time.
    const LiveSample &take(const DeviceState &state, Clock &clock, bool fastest);

    const LiveSample &last() const { return m_step.last(); }
    bool hasSample() const { return m_step.last().number > 0; }
    const RunningPhase &phase() const { return m_step.phase(); }

signals:
    void sampled(const LiveSample &sample);

private:
    LiveStep m_step;
};
