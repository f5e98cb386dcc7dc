#pragma once

#include <cstddef>
#include <span>

// One measurement as the analysis sees it, whatever file or device it came from.
struct Sample
{
    double seconds = 0.0;      // time stamp; never decreases within a segment
    double voltage = 0.0;      // V
    double currentMa = 0.0;    // mA, positive while charging
    double temperatureC = 0.0; // degrees C
    double chargeMah = 0.0;    // the device's accumulated charge, mAh
};

// A recording column by column, as the viewer keeps it, so millions of samples are analysed
// without a copy. All spans have the same length. `segmentStarts` lists ascending indices
// where a new segment begins (the recording was stopped and started again, or its clock
// jumped): nothing is ever integrated from the sample before such an index to it.
struct SampleColumns
{
    std::span<const double> seconds;
    std::span<const double> voltage;
    std::span<const double> currentMa;
    std::span<const double> temperatureC;
    std::span<const double> chargeMah;
    std::span<const std::size_t> segmentStarts;

    std::size_t size() const { return seconds.size(); }
    // Throws std::out_of_range past the end.
    Sample at(std::size_t index) const;
};
