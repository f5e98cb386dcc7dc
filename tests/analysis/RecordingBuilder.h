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
    // ... while the counter counts over this long instead (a clock change, or a stop while
    // the counter stood still).
    double nextCounterStep = -1.0;
    // The time that really passed between the first and the last sample.
    double elapsed = 0.0;

    // `count` samples `interval` seconds apart after the last one (the first of all at 0).
    RecordingBuilder &hold(int count, double interval, double currentMa, double volts,
                           double celsius = 24.0)
    {
        for (int i = 0; i < count; ++i) {
            const bool first = seconds.empty();
            const double step = first ? 0.0 : (nextStep >= 0.0 ? nextStep : interval);
            const double counted = first ? 0.0 : (nextCounterStep >= 0.0 ? nextCounterStep : step);
            nextStep = -1.0;
            nextCounterStep = -1.0;
            seconds.push_back(first ? 0.0 : seconds.back() + step);
            charge.push_back((first ? 0.0 : charge.back()) +
                             counterSpeed * currentMa * counted / 3600.0);
            elapsed += counted;
            voltage.push_back(volts);
            current.push_back(currentMa);
            temperature.push_back(celsius);
        }
        return *this;
    }
    // The recording stops for `pause` seconds; `marked`: the reader knows a new segment
    // begins. `counting`: the counter goes on counting meanwhile, as the current says;
    // otherwise it stands still (the cell was disconnected).
    RecordingBuilder &stop(double pause, bool marked, bool counting = true)
    {
        if (marked)
            segmentStarts.push_back(seconds.size());
        nextStep = pause;
        nextCounterStep = counting ? pause : 0.0;
        return *this;
    }
    // The computer's clock is set back by `seconds` before the next sample, `interval` after
    // the last: the reader places that sample on the next day and marks a new segment.
    RecordingBuilder &clockBack(double seconds, double interval)
    {
        segmentStarts.push_back(this->seconds.size());
        nextStep = interval + 86400.0 - seconds;
        nextCounterStep = interval;
        return *this;
    }
    // The log's display rule: 6490 mAh and more are written as 2000.
    RecordingBuilder &displayed()
    {
        for (double &mah : charge) {
            if (mah >= 6490.0)
                mah = 2000.0;
        }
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
