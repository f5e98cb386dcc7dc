#include "NiceAxis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

// Two ticks cannot both be round and hold a range across zero: three always can.
constexpr int kFewestTicks = 3;
constexpr int kMostTicks = 50;
// Before the first layout the length of the axis is not known yet.
constexpr int kUsualTicks = 5;
// Ticks lie at least two label heights apart: one line of space between two labels.
constexpr double kLabelPitch = 2.0;
// Beyond this a whole number times the step's mantissa is no longer exact in a double.
constexpr double kLargestMultiple = 1e15;
// The quotient of two decimals is seldom exact: an end this close to a tick is on it.
constexpr double kOnTick = 1e-9;

// mantissa * 10^exponent, mantissa 1, 2 or 5.
struct RoundStep
{
    int mantissa = 1;
    int exponent = 0;
};

// The double nearest to the decimal multiple * 10^exponent: powers of ten up to 10^22 are
// exact, so one correctly rounded operation gives it.
double decimal(double multiple, int exponent)
{
    return exponent < 0 ? multiple / std::pow(10.0, -exponent)
                        : multiple * std::pow(10.0, exponent);
}

RoundStep roundStepAtLeast(double rough)
{
    const int exponent = static_cast<int>(std::floor(std::log10(rough)));
    const double residual = rough / std::pow(10.0, exponent);
    for (const int mantissa : {1, 2, 5}) {
        if (residual <= mantissa * (1 + kOnTick))
            return {mantissa, exponent};
    }
    return {1, exponent + 1};
}

RoundStep nextRoundStep(RoundStep step)
{
    switch (step.mantissa) {
    case 1:
        return {2, step.exponent};
    case 2:
        return {5, step.exponent};
    default:
        return {1, step.exponent + 1};
    }
}

// The chart axes place fixed ticks at min + i * (max - min) / (count - 1). At a zero tick
// that can come out a hair below zero, which prints as "-0.0"; raising the top end by a few
// units in the last place of the larger end, which no one can see, puts it at or above zero.
void keepZeroTickUnsigned(NiceAxis::Ticks &ticks, int zeroIndex)
{
    const auto atZero = [&] {
        return ticks.min + zeroIndex * (ticks.max - ticks.min) / (ticks.count - 1);
    };
    const double larger = std::max(std::abs(ticks.min), std::abs(ticks.max));
    const double lastPlace = std::nextafter(larger, INFINITY) - larger;
    for (int nudge = 0; nudge < 64 && atZero() < 0; ++nudge)
        ticks.max += lastPlace;
}

NiceAxis::Ticks plainEnds(double low, double high)
{
    NiceAxis::Ticks ticks;
    ticks.min = low;
    ticks.max = high;
    ticks.step = 0;
    ticks.count = 2;
    ticks.decimals = -1;
    return ticks;
}

} // namespace

std::string NiceAxis::Ticks::labelFormat() const
{
    if (decimals < 0)
        return "%.6g";
    return "%." + std::to_string(decimals) + "f";
}

double NiceAxis::Ticks::value(int index) const
{
    if (index <= 0)
        return min;
    if (index >= count - 1)
        return max;
    if (step == 0)
        return min + index * (max - min) / (count - 1);
    const RoundStep round = roundStepAtLeast(step);
    const double firstMultiple = std::round(min / step) * round.mantissa;
    return decimal(firstMultiple + double(index) * round.mantissa, round.exponent);
}

std::string NiceAxis::Ticks::label(int index) const
{
    std::array<char, 64> text{};
    // The value of the tick itself, so a zero tick reads "0", never "-0".
    double shown = value(index);
    if (shown == 0)
        shown = 0;
    std::snprintf(text.data(), text.size(), labelFormat().c_str(), shown);
    return text.data();
}

NiceAxis::Ticks NiceAxis::fit(double low, double high, int mostTicks)
{
    mostTicks = std::clamp(mostTicks, kFewestTicks, kMostTicks);
    if (!std::isfinite(low) || !std::isfinite(high))
        return fit(0, 1, mostTicks);
    if (!(high > low)) {
        const double half = std::max(std::abs(low) * 0.05, 0.5);
        low -= half;
        high = low + 2 * half;
    }
    const double span = high - low;
    if (!std::isfinite(span))
        return plainEnds(low, high);
    RoundStep round = roundStepAtLeast(span / (mostTicks - 1));
    // Widening both ends to ticks adds at most two gaps; the next step at least halves the
    // gaps, so with three ticks allowed the second step always fits.
    for (int attempt = 0; attempt < 3; ++attempt, round = nextRoundStep(round)) {
        const double step = decimal(round.mantissa, round.exponent);
        const double first = std::floor(low / step + kOnTick);
        const double last = std::ceil(high / step - kOnTick);
        if (!std::isfinite(first) || !std::isfinite(last) ||
            std::max(std::abs(first), std::abs(last)) * round.mantissa > kLargestMultiple)
            return plainEnds(low, high);
        if (last - first + 1 > mostTicks)
            continue;
        Ticks ticks;
        ticks.step = step;
        ticks.count = static_cast<int>(last - first) + 1;
        ticks.min = decimal(first * round.mantissa, round.exponent);
        ticks.max = decimal(last * round.mantissa, round.exponent);
        ticks.decimals = std::max(0, -round.exponent);
        if (first < 0 && last >= 0)
            keepZeroTickUnsigned(ticks, static_cast<int>(-first));
        return ticks;
    }
    return plainEnds(low, high);
}

int NiceAxis::mostTicksFor(double length, double labelHeight)
{
    if (!(length > 0) || !(labelHeight > 0) || !std::isfinite(length / labelHeight))
        return kUsualTicks;
    const double fitting = std::floor(length / (labelHeight * kLabelPitch)) + 1;
    return static_cast<int>(std::clamp(fitting, double(kFewestTicks), double(kMostTicks)));
}
