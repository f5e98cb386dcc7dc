#include "ComputeMode.h"

#include "DeviceAddress.h"
#include "DeviceImage.h"
#include "Interpolation.h"
#include "Temperature.h"

#include <algorithm>

namespace tarnell {

namespace {

struct Levels
{
    std::int32_t at = 0;
    std::int32_t bt = 0;
    std::int32_t ct = 0;
};

std::int32_t remaining(CheckedMath &math, std::int64_t q, std::int32_t level)
{
    return math.narrow(std::max<std::int64_t>(0, q - level));
}

std::int32_t percent(CheckedMath &math, std::int32_t left, std::int32_t full, std::int32_t empty)
{
    const std::int64_t span = static_cast<std::int64_t>(full) - empty;
    if (span == 0) {
        return 0;
    }
    return math.narrow(static_cast<std::int64_t>(left) * 100 / span);
}

std::int32_t energy(CheckedMath &math, double factor, std::int32_t left)
{
    // Clamping before truncation gives the same value without refusing large negatives.
    return math.truncate(std::max(0.0, factor * left * 3.6));
}

std::int32_t curveValue(CheckedMath &math, const GaugeState &state, const Levels &levels,
                        std::int32_t left, std::int64_t g, std::int64_t h)
{
    const std::int64_t j = state.ThresholdJ;
    const std::int64_t usable = static_cast<std::int64_t>(levels.at) - levels.ct;
    const std::int64_t used = usable - left;
    if (used > j) {
        const std::int64_t span = usable - j;
        if (span == 0) {
            return 0;
        }
        const double value = static_cast<double>(g) + static_cast<double>(h - g) /
                                                          static_cast<double>(span) *
                                                          static_cast<double>(used - j);
        return math.truncate(std::max(0.0, value));
    }
    if (j == 0) {
        return 0;
    }
    const double value =
        static_cast<double>(g) / static_cast<double>(j) * static_cast<double>(used);
    return math.truncate(std::max(0.0, value));
}

// The reference follows the register upward and moves down only in counted steps of
// more than 80 register units.
void countDischarge(TarnellRecord &record, GaugeState &state, CheckedMath &math)
{
    const std::int64_t drop = static_cast<std::int64_t>(state.ChargeReference) - state.ChargeRaw;
    if (drop > 80) {
        const std::int64_t total = record.AccumulatedDischarge + drop * 25 / state.DivisorR;
        record.AccumulatedDischarge = math.narrow(std::max<std::int64_t>(0, total));
        state.ChargeReference = state.ChargeRaw;
    } else if (state.ChargeRaw > state.ChargeReference) {
        state.ChargeReference = state.ChargeRaw;
    }
}

} // namespace

void runCompute(TarnellRecord &record, GaugeState &state, CheckedMath &math)
{
    DeviceImage image(record);
    const int voltage = image.unsignedWord(address::VoltageHigh);
    state.ChargeRaw = image.signedWord(address::ChargeHigh);
    const Temperature temperature = Temperature::fromImage(image);

    const Levels levels{math.narrow(temperature.levelOf(state.TableA)),
                        math.narrow(temperature.levelOf(state.TableB)),
                        math.narrow(temperature.levelOf(state.TableC))};
    state.LevelA = levels.at;
    state.LevelB = levels.bt;
    state.LevelC = levels.ct;

    const std::int64_t q = static_cast<std::int64_t>(state.ChargeRaw) * 25 / state.DivisorR;
    record.RemainingC = remaining(math, q, levels.ct);
    record.RemainingB = remaining(math, q, levels.bt);
    record.PercentC = percent(math, record.RemainingC, levels.at, levels.ct);
    record.PercentB = percent(math, record.RemainingB, levels.at, levels.bt);

    const std::int32_t volts = math.truncate((voltage >> 5) * 0.00488);
    const double factor = (volts + 3) / 2.0;
    record.EnergyC = energy(math, factor, record.RemainingC);
    record.EnergyB = energy(math, factor, record.RemainingB);

    const std::int64_t g = curvePoint(state.CurveG, temperature.degrees);
    const std::int64_t h = curvePoint(state.CurveH, temperature.degrees);
    record.CurveValue = curveValue(math, state, levels, record.RemainingC, g, h);

    countDischarge(record, state, math);

    image.put(address::LevelOut, levels.ct);
    image.putPair(address::ChargeOutHigh, math.narrow(q));
    image.putPair(address::LevelAOutHigh, levels.at);
    image.put(address::CurveHOut, math.narrow(h));
    image.put(address::CurveGOut, math.narrow(g));
}

} // namespace tarnell
