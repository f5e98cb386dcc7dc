#pragma once

#include <QDateTime>
#include <QString>

struct LiveSample;

// One sample as the broker gets it.
struct PublishedSample
{
    QString stamp;            // as the log file writes it
    QDateTime time;           // the same moment, for ISO 8601
    double voltage = 0.0;     // V
    double current = 0.0;     // mA, positive while charging
    double temperature = 0.0; // °C
    double charge = 0.0;      // mAh, the device's accumulated charge
    QString phase;            // "charge", "discharge" or "rest"
    double phaseCharge = 0.0; // mAh moved in the running phase so far

    // The live sample at this moment (the computer's local time with its offset, so that a
    // reader anywhere knows the moment).
    static PublishedSample from(const LiveSample &sample, const QString &stamp,
                                const QDateTime &now);
};
