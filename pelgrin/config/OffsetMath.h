#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The arithmetic of the current offset calibration, free of the bus and of windows.
namespace OffsetMath {

// Readings averaged for one calibration.
inline constexpr int SampleCount = 32;
// Across the sense resistor, per count of the offset register.
inline constexpr double VoltsPerCount = 0.000015625;

// One reading of the current register (0x0E most significant, 0x0F least significant) in
// offset counts: only the low byte carries the magnitude, its three lowest bits dropped, and
// bit 7 of the high byte gives the sign. Always -32 .. +31.
int OffsetSample(std::uint8_t msb, std::uint8_t lsb);

// The mean as a whole number of counts, ties toward zero: 0.5 -> 0, 0.51 -> 1, -0.5 -> 0,
// -0.51 -> -1. A mean outside the int range is a programming error and throws
// std::out_of_range.
int RoundOffset(float mean);

// The offset register byte for a count: two's complement in 8 bits (-1 -> 0xFF).
std::uint8_t OffsetByte(int counts);
// The register byte read back as a count.
int OffsetCounts(std::uint8_t byte);

// Milliamperes for a number of counts at a sense resistance in ohms; a resistance that is not
// greater than 0 counts as the built-in 0.025 ohms, as for every other current.
double CountsToMilliamps(double counts, float senseResistance);

// What the samples of one run looked like. The spread is the population standard deviation.
struct SampleStatistics
{
    double mean = 0.0;
    double standardDeviation = 0.0;
    int minimum = 0;
    int maximum = 0;
};
// Empty for no samples.
std::optional<SampleStatistics> Statistics(std::span<const int> samples);

// A spread this large means current was flowing during the run, not that the device is noisy.
bool SpreadTooLarge(const SampleStatistics &statistics);

} // namespace OffsetMath
