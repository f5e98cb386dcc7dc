#pragma once

#include "Sample.h"

#include <vector>

// Synthetic recordings with exactly known answers: stretches of constant current, the
// device's counter adding each sample's current over the step before it.
struct RecordingBuilder
{
    std::vector<double> seconds;
    std::vector<double> voltage;
    std::vector<double> current;
    std::vector<double> temperature;
    std::vector<double> charge;
    std::vector<std::size_t> segmentStarts;
    // The counter runs this many times faster than the time stamps (a simulated board at speed).
    double counterSpeed = 1.0;
    // The next sample comes this long after the last instead of the hold's interval.
    double nextStep = -1.0;

    // `count` samples `interval` seconds apart after the last one (the first of all at 0).
    RecordingBuilder &hold(int count, double interval, double currentMa, double volts,
                           double celsius = 24.0)
    {
        for (int i = 0; i < count; ++i) {
            const bool first = seconds.empty();
            const double step = first ? 0.0 : (nextStep >= 0.0 ? nextStep : interval);
            nextStep = -1.0;
            seconds.push_back(first ? 0.0 : seconds.back() + step);
            charge.push_back((first ? 0.0 : charge.back()) +
                             counterSpeed * currentMa * step / 3600.0);
            voltage.push_back(volts);
            current.push_back(currentMa);
            temperature.push_back(celsius);
        }
        return *this;
    }
    // The recording stops for `pause` seconds (the counter goes on counting meanwhile);
    // `marked`: the reader knows a new segment begins.
    RecordingBuilder &stop(double pause, bool marked)
    {
        if (marked)
            segmentStarts.push_back(seconds.size());
        nextStep = pause;
        return *this;
    }
    RecordingBuilder &addToCounter(double mah)
    {
        charge.back() += mah;
        return *this;
    }
    SampleColumns columns() const
    {
        return {seconds, voltage, current, temperature, charge, segmentStarts};
    }
    Sample at(std::size_t i) const { return columns().at(i); }
};
