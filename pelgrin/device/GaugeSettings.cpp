/*
 * Converts the fuel-gauge pack parameters between an EEPROM image and Settings: a scale word, a
 * full table and two empty tables over five temperature points, two three-byte curves and a
 * threshold. Each table is a starting level plus unsigned byte steps times the scale, truncated
 * after each addition, so levels only grow away from the start. Decode follows that chain; Encode
 * chooses for each target the code whose truncated level is closest, chaining from the level just
 * stored, so each stored level is what its code decodes to. Encode stops at the first entry it
 * cannot reach, and LevelAt interpolates a table for a raw temperature register.
 */
#include "GaugeSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace GaugeSettings {

namespace {

constexpr int ByteMax = 255;
constexpr int WordMax = 65535;
constexpr int CounterMax = 32767;
constexpr int BuiltInQuarterMilliohms = 100;
constexpr int ReservePercent = 10;

// Device addresses become indices of the image, which starts at FirstAddress.
std::uint8_t at(const Eeprom &bytes, int address)
{
    return bytes.at(static_cast<std::size_t>(address - FirstAddress));
}

void put(Eeprom &bytes, int address, int value)
{
    bytes.at(static_cast<std::size_t>(address - FirstAddress)) = static_cast<std::uint8_t>(value);
}

int word(const Eeprom &bytes, int high)
{
    return at(bytes, high) * 256 + at(bytes, high + 1);
}

void putWord(Eeprom &bytes, int high, int value)
{
    put(bytes, high, (value >> 8) & 0xFF);
    put(bytes, high + 1, value & 0xFF);
}

// The library truncates in double precision; every level stays far inside an int.
int truncated(double value)
{
    return static_cast<int>(std::trunc(value));
}

// The step code in 0..maxCode whose decoded level lies closest to the target, or nothing
// when even the ends of the range miss it by more than a step's rounding.
struct Step
{
    bool fits = false;
    int code = 0;
    int level = 0;
    int lowest = 0;
    int highest = 0;
};

Step chooseStep(int base, int target, double scale, int maxCode)
{
    Step step;
    step.lowest = truncated(base + 0 * scale);
    step.highest = truncated(base + maxCode * scale);
    // Steps only add, so a target below base or beyond the largest step fails; lowest and highest
    // are kept for the error.
    if (target < step.lowest || target > step.highest)
        return step;
    if (!(scale > 0.0)) {
        // Without a scale every step adds nothing: only the base itself fits.
        step.fits = target == base;
        step.level = base;
        return step;
    }
    // Truncation can put the rounded code one off, so both neighbours are tried: base 0, scale
    // 1.5, target 101 gives code 67 at level 100, code 68 at 102, and the tie keeps 67.
    const double ideal = (target - base) / scale;
    const int guess = std::clamp(static_cast<int>(std::lround(ideal)), 0, maxCode);
    step.fits = true;
    step.code = guess;
    step.level = truncated(base + guess * scale);
    for (const int candidate : {guess - 1, guess + 1}) {
        if (candidate < 0 || candidate > maxCode)
            continue;
        const int level = truncated(base + candidate * scale);
        if (std::abs(level - target) < std::abs(step.level - target)) {
            step.code = candidate;
            step.level = level;
        }
    }
    return step;
}

EncodeError errorFor(EncodeError::Table table, int index, int value, const Step &step)
{
    return EncodeError{table, index, value, step.lowest, step.highest};
}

// Table A: a 16-bit base at 0 degrees, then rising steps up to 40 degrees.
std::optional<EncodeError> encodeFull(const Table &levels, double scale, Eeprom &bytes,
                                      Table &stored)
{
    // The base is a 16-bit code at 0x20..0x21; its low byte at 0x21 is why the steps for k = 1..4
    // land at 0x22..0x25.
    const Step base = chooseStep(0, levels.at(0), scale, WordMax);
    if (!base.fits)
        return errorFor(EncodeError::Table::Full, 0, levels.at(0), base);
    putWord(bytes, 0x20, base.code);
    stored.at(0) = base.level;
    for (std::size_t k = 1; k < levels.size(); ++k) {
        // Each step starts from the truncated level already stored, the chain Decode follows, so a
        // level below the previous one cannot be encoded.
        const Step step = chooseStep(stored.at(k - 1), levels.at(k), scale, ByteMax);
        if (!step.fits)
            return errorFor(EncodeError::Table::Full, static_cast<int>(k), levels.at(k), step);
        put(bytes, 0x21 + static_cast<int>(k), step.code);
        stored.at(k) = step.level;
    }
    return std::nullopt;
}

// Tables B and C: the 40-degree entry (0 for B, one byte for C), then steps rising from
// 40 degrees downwards.
std::optional<EncodeError> encodeEmpty(EncodeError::Table table, const Table &levels, double scale,
                                       Eeprom &bytes, Table &stored)
{
    const bool tableB = table == EncodeError::Table::EmptyB;
    // Table B's 40-degree entry allows only code 0, so it fits only a target of 0 and writes no
    // byte; C's is one byte at 0x3F.
    const Step top = chooseStep(0, levels.at(4), scale, tableB ? 0 : ByteMax);
    if (!top.fits)
        return errorFor(table, 4, levels.at(4), top);
    if (!tableB)
        put(bytes, 0x3F, top.code);
    stored.at(4) = top.level;
    const int steps = tableB ? 0x37 : 0x3B;
    for (std::size_t k = 4; k-- > 0;) {
        const Step step = chooseStep(stored.at(k + 1), levels.at(k), scale, ByteMax);
        if (!step.fits)
            return errorFor(table, static_cast<int>(k), levels.at(k), step);
        put(bytes, steps + static_cast<int>(k), step.code);
        stored.at(k) = step.level;
    }
    return std::nullopt;
}

// Every full level must fit the accumulated current register, which "満充電に設定" loads
// with it.
std::optional<EncodeError> checkCounter(const Table &levels, int highest)
{
    for (std::size_t k = 0; k < levels.size(); ++k) {
        if (levels.at(k) > highest)
            return EncodeError{
                EncodeError::Table::Full, static_cast<int>(k), levels.at(k), 0, highest, true};
    }
    return std::nullopt;
}

} // namespace

int SenseResistorQuarterMilliohms(const Eeprom &bytes)
{
    const int code = at(bytes, 0x34);
    return code == 0 ? BuiltInQuarterMilliohms : code;
}

int HighestCounterLevel(const Eeprom &bytes)
{
    // The largest charge the accumulated register holds: R x mAh / 0.00625 must stay within 32767
    // with R = code / 4000 ohms, which is 32767 x 25 / code; code 100 gives 8191.
    return CounterMax * 25 / SenseResistorQuarterMilliohms(bytes);
}

double Settings::scale() const
{
    // Narrowed to float and widened back, so Decode and Encode compute with the same
    // single-precision scale; scaleRaw 4096 gives 1.0.
    return static_cast<float>(scaleRaw / 4096.0);
}

Settings Decode(const Eeprom &bytes)
{
    Settings settings;
    settings.scaleRaw = word(bytes, 0x28);
    const double scale = settings.scale();
    settings.full.at(0) = truncated(word(bytes, 0x20) * scale);
    for (std::size_t k = 1; k < 5; ++k)
        settings.full.at(k) =
            truncated(settings.full.at(k - 1) + at(bytes, 0x21 + static_cast<int>(k)) * scale);
    settings.emptyB.at(4) = 0;
    settings.emptyC.at(4) = truncated(at(bytes, 0x3F) * scale);
    for (std::size_t k = 4; k-- > 0;) {
        const int step = static_cast<int>(k);
        settings.emptyB.at(k) =
            truncated(settings.emptyB.at(k + 1) + at(bytes, 0x37 + step) * scale);
        settings.emptyC.at(k) =
            truncated(settings.emptyC.at(k + 1) + at(bytes, 0x3B + step) * scale);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        settings.curveG.at(i) = at(bytes, 0x2A + static_cast<int>(i));
        settings.curveH.at(i) = at(bytes, 0x2D + static_cast<int>(i));
    }
    settings.thresholdJ = at(bytes, 0x32);
    return settings;
}

Encoding Encode(const Settings &settings, const Eeprom &current)
{
    Encoding result;
    // Starting from the current image keeps every byte not written here, including the resistor
    // code at 0x34 that the counter check reads.
    result.bytes = current;
    result.stored = settings;
    const double scale = settings.scale();
    putWord(result.bytes, 0x28, settings.scaleRaw);
    for (std::size_t i = 0; i < 3; ++i) {
        put(result.bytes, 0x2A + static_cast<int>(i), settings.curveG.at(i));
        put(result.bytes, 0x2D + static_cast<int>(i), settings.curveH.at(i));
    }
    put(result.bytes, 0x32, settings.thresholdJ);
    // Each stage runs only after the previous succeeded; on failure stored keeps the encoded
    // levels up to there and the given settings beyond.
    result.error = checkCounter(settings.full, HighestCounterLevel(current));
    if (!result.error)
        result.error = encodeFull(settings.full, scale, result.bytes, result.stored.full);
    if (!result.error)
        result.error = encodeEmpty(EncodeError::Table::EmptyB, settings.emptyB, scale, result.bytes,
                                   result.stored.emptyB);
    if (!result.error)
        result.error = encodeEmpty(EncodeError::Table::EmptyC, settings.emptyC, scale, result.bytes,
                                   result.stored.emptyC);
    return result;
}

Settings Defaults(int ratedCapacityMah, int highestFull)
{
    Settings settings;
    settings.full.fill(std::min(ratedCapacityMah, highestFull));
    // The C reserve is a tenth of the rated capacity, capped by DefaultReserveLimitMah; everything
    // else keeps Settings' defaults.
    settings.emptyC.fill(std::min(ratedCapacityMah / ReservePercent, DefaultReserveLimitMah));
    return settings;
}

bool IsConfigured(const Settings &settings)
{
    if (settings.scaleRaw == 0)
        return false;
    for (std::size_t k = 0; k < 5; ++k) {
        if (settings.full.at(k) <= std::max(settings.emptyB.at(k), settings.emptyC.at(k)))
            return false;
    }
    return true;
}

int LevelAt(const Table &table, std::int16_t temperatureRegister)
{
    // Bits 15..5 hold eighths of a degree, so >> 5 gives eighths and >> 8 whole degrees, both
    // rounding towards minus infinity.
    const int eighths = temperatureRegister >> 5;
    const int degrees = temperatureRegister >> 8;
    int segment = 1;
    // Segment 1 covers everything below 10 degrees and 4 everything from 30 up, so outside 0..40
    // the outer segment is extended.
    while (segment < 4 && degrees >= 10 * segment)
        ++segment;
    const std::int64_t lower = table.at(static_cast<std::size_t>(segment - 1));
    const std::int64_t upper = table.at(static_cast<std::size_t>(segment));
    // Linear between entries segment-1 and segment, anchored at the upper: at 25 degrees (eighths
    // 200, segment 3) with entries 1000 and 1050 it gives 1050 + 50 x (200 - 240) / 80 = 1025. The
    // product is 64-bit; division truncates towards zero.
    return static_cast<int>(upper + (upper - lower) * (eighths - 8 * 10 * segment) / 80);
}

} // namespace GaugeSettings
