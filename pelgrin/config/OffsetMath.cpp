#include "OffsetMath.h"

#include "DeviceMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace OffsetMath {

namespace {

constexpr double LargeStandardDeviation = 2.0; // counts
constexpr int LargeRange = 8;                  // counts, maximum - minimum

} // namespace

int OffsetSample(std::uint8_t msb, std::uint8_t lsb)
{
    int value = lsb & 0xF8;
    if ((msb & 0x80) != 0)
        value -= 256;
    return value / 8; // exact: both terms are multiples of 8
}

int RoundOffset(float mean)
{
    const double m = mean;
    if (!(std::fabs(m) < static_cast<double>(std::numeric_limits<int>::max())))
        throw std::out_of_range("offset mean out of range");
    const double whole = std::trunc(m);
    const double fraction = m - whole;
    auto rounded = static_cast<int>(whole);
    if (fraction > 0.5)
        ++rounded;
    else if (fraction < -0.5)
        --rounded;
    return rounded;
}

std::uint8_t OffsetByte(int counts)
{
    return static_cast<std::uint8_t>(static_cast<unsigned>(counts) & 0xFFu);
}

int OffsetCounts(std::uint8_t byte)
{
    return byte >= 0x80 ? byte - 256 : byte;
}

double CountsToMilliamps(double counts, float senseResistance)
{
    const double ohms =
        senseResistance > 0.0f ? senseResistance : DeviceMap::BuiltInSenseResistance;
    return counts * VoltsPerCount / ohms * 1000.0;
}

std::optional<SampleStatistics> Statistics(std::span<const int> samples)
{
    if (samples.empty())
        return std::nullopt;
    SampleStatistics result;
    double sum = 0.0;
    for (const int sample : samples)
        sum += sample;
    const auto n = static_cast<double>(samples.size());
    result.mean = sum / n;
    double squares = 0.0;
    for (const int sample : samples)
        squares += (sample - result.mean) * (sample - result.mean);
    result.standardDeviation = std::sqrt(squares / n);
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    result.minimum = *low;
    result.maximum = *high;
    return result;
}

bool SpreadTooLarge(const SampleStatistics &statistics)
{
    return statistics.standardDeviation > LargeStandardDeviation ||
           statistics.maximum - statistics.minimum > LargeRange;
}

} // namespace OffsetMath
