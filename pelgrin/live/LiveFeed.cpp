/*
 * Wraps a LiveStep as a QObject: each take reads the clock's time of day and monotonic seconds,
 * steps once, and emits the sample to listeners.
 */
#include "LiveFeed.h"

#include "Clock.h"
#include "DeviceState.h"

LiveFeed::LiveFeed(const PhaseRules &rules, QObject *parent) : QObject(parent), m_step(rules) {}

const LiveSample &LiveFeed::take(const DeviceState &state, Clock &clock, bool fastest)
{
    // Slots connected to sampled() see the step's current sample, and that reference holds only
    // until the next take.
    const LiveSample &sample = m_step.take(LiveValues::of(state), clock.secondsSinceMidnight(),
                                           clock.monotonicSeconds(), fastest);
    emit sampled(sample);
    return sample;
}
