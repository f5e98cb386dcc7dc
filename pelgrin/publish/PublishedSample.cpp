/*
 * Builds the broker's view of one live sample: the log stamp, the moment with a fixed UTC offset,
 * the four readings, and the running phase or rest.
 */
#include "PublishedSample.h"

#include "LiveSample.h"
#include "PhaseText.h"

PublishedSample PublishedSample::from(const LiveSample &sample, const QString &stamp,
                                      const QDateTime &now)
{
    PublishedSample published;
    published.stamp = stamp;
    // Fixing the current offset makes the ISO 8601 text carry it explicitly, e.g. +09:00, instead
    // of only a local time spec.
    published.time = now.toOffsetFromUtc(now.offsetFromUtc());
    published.voltage = sample.values.voltage;
    published.current = sample.values.currentMa;
    published.temperature = sample.values.temperatureC;
    published.charge = sample.values.chargeMah;
    // Without a running phase the sample counts as rest, and its phase charge is 0.
    published.phase = PhaseText::key(sample.phase ? sample.phase->state : PhaseState::Rest);
    published.phaseCharge = sample.phase ? sample.phase->chargeMah() : 0.0;
    return published;
}
