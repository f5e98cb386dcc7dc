/*
 * Re-learns Scale from the present charge. The tables are divided back to raw values by the old
 * Scale, the new Scale comes from the raw levels A and B, and the tables are then multiplied by
 * the new Scale.
 */
#include "LearnMode.h"

#include "DeviceAddress.h"
#include "DeviceImage.h"
#include "Temperature.h"

namespace tarnell {

namespace {

void unscale(Table &table, CheckedMath &math, double scale)
{
    for (std::int32_t &entry : table) {
        entry = math.truncate(entry / scale);
    }
}

void rescale(Table &table, CheckedMath &math, double scale)
{
    for (std::int32_t &entry : table) {
        entry = math.truncate(entry * scale);
    }
}

} // namespace

void runLearn(TarnellRecord &record, GaugeState &state, CheckedMath &math)
{
    const double oldScale = record.Scale;
    // This is checked first because the tables are divided by Scale; a refusal here changes
    // nothing.
    if (oldScale == 0.0) {
        math.refuse();
        return;
    }
    DeviceImage image(record);
    state.ChargeRaw = image.signedWord(address::ChargeHigh);
    const Temperature temperature = Temperature::fromImage(image);
    // LevelB is taken from the still-scaled table B, before the tables are unscaled.
    state.LevelB = math.narrow(temperature.levelOf(state.TableB));

    for (Table *table : {&state.TableA, &state.TableB, &state.TableC}) {
        unscale(*table, math, oldScale);
    }
    const std::int64_t a = temperature.levelOf(state.TableA);
    const std::int64_t b = temperature.levelOf(state.TableB);
    const std::int64_t q = static_cast<std::int64_t>(state.ChargeRaw) * 25 / state.DivisorR;
    // When the raw levels are equal the division is skipped and the old Scale stays.
    if (a != b) {
        record.Scale =
            math.toFloat(static_cast<double>(q - state.LevelB) / static_cast<double>(a - b));
    }
    const double newScale = record.Scale;

    image.put(address::LevelOut, state.LevelB);
    image.putPair(address::ChargeOutHigh, math.narrow(q));
    // LevelA is not recomputed here; it is the At that the last mode 0 left.
    image.putPair(address::LevelAOutHigh, state.LevelA);
    image.putPair(address::ScaleHigh, math.truncate(newScale * 4096.0));
    for (Table *table : {&state.TableA, &state.TableB, &state.TableC}) {
        rescale(*table, math, newScale);
    }
    image.putPair(address::DischargeHigh, record.AccumulatedDischarge / 20);
}

} // namespace tarnell
