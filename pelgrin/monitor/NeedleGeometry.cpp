/*
 * Turns measured values into needle positions. Each meter kind maps its value to a fraction of the
 * scale, 0 at the left end and 1 at the right, and the needle-end functions turn that fraction
 * into the free end's coordinates on a half circle around the pivot. The battery meter goes
 * through batteryReading, which flags voltages above the overload limit and otherwise applies
 * batteryCurve. Results computed in double pass through toSingle, so an out-of-range value becomes
 * an infinity instead of an undefined conversion.
 */
#include "NeedleGeometry.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

// Marks the mode lines for lupdate; the page translates them where it shows them.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace NeedleGeometry {
namespace {

// A double outside the float range would be undefined behaviour to convert.
float toSingle(double value)
{
    // Example: 1e40 lies above the float maximum of about 3.4e38 and comes back as +infinity. NaN
    // fails both comparisons and is converted as it is.
    constexpr double maxFloat = std::numeric_limits<float>::max();
    if (value > maxFloat) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -maxFloat) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Leading decimal number of a label text: blanks are skipped, no number reads as 0.
double leadingNumber(std::string_view text)
{
    // Blanks are dropped wherever they stand, so "1 2" reads as 12. A sign is kept only as the
    // first character, and a second dot or any other character ends the scan. strtod then parses
    // what was gathered. Examples: "5.0V" gives 5.0, while "-" and "V" give 0.
    std::string digits;
    bool seenDot = false;
    bool seenDigit = false;
    for (char c : text) {
        if (isBlank(c)) {
            continue;
        }
        if ((c == '+' || c == '-') && digits.empty()) {
            digits.push_back(c);
        } else if (isDigit(c)) {
            digits.push_back(c);
            seenDigit = true;
        } else if (c == '.' && !seenDot) {
            digits.push_back(c);
            seenDot = true;
        } else {
            break;
        }
    }
    if (!seenDigit) {
        return 0.0;
    }
    return std::strtod(digits.c_str(), nullptr);
}

NeedleEnd sweepEnd(float pivotX, float pivotY, float length, float f)
{
    // The left half measures the angle f·Pi up from the left horizontal, and the right half
    // measures (f − 0.5)·Pi from the vertical. Both lie on the same circle: f = 0.5 gives (pivotX,
    // pivotY − length), straight above the pivot.
    if (f < 0.5f) {
        return {pivotX - length * std::cos(f * Pi), pivotY - length * std::sin(f * Pi)};
    }
    return {pivotX + length * std::sin((f - 0.5f) * Pi),
            pivotY - length * std::cos((f - 0.5f) * Pi)};
}

} // namespace

NeedleEnd meterNeedleEnd(float fraction)
{
    if (std::isnan(fraction) || fraction < 0.0f) {
        return {MeterPivotX - MeterLength, MeterPivotY};
    }
    if (fraction > 1.0f) {
        return {MeterPivotX + MeterLength, MeterPivotY};
    }
    return sweepEnd(MeterPivotX, MeterPivotY, MeterLength, fraction);
}

float voltageFullScale(std::string_view highLabelText)
{
    // The comparison is exact: "5" and "5.0" give 5, while "5.5" or an empty text give 2.
    return leadingNumber(highLabelText) == 5.0 ? 5.0f : 2.0f;
}

float voltFraction(double volts, float fullScale)
{
    return toSingle(volts / fullScale);
}

float currentFraction(double amps)
{
    return toSingle(std::fabs(amps) / 2.0);
}

float chargeFraction(float milliampHours, float ratedCapacity)
{
    // Example: 500 mAh with no capacity set gives 500 / 2000 = 0.25.
    const float capacity = ratedCapacity == 0.0f ? 2000.0f : ratedCapacity;
    return milliampHours / capacity;
}

float tempFraction(double degreesCelsius)
{
    // −125 °C maps to 0, 0 °C to 0.5 and +125 °C to 1.
    return toSingle((degreesCelsius + 125.0) / 250.0);
}

float batteryCurve(double volts)
{
    if (!std::isfinite(volts)) {
        return 0.0f;
    }
    // NaN and infinities give 0 instead of passing through sin and pow. Example: 1.5 V gives |sin
    // 1.35|^5.8, about 0.87.
    return toSingle(std::pow(std::fabs(std::sin(0.9 * volts)), 5.8));
}

BatteryReading batteryReading(double volts)
{
    // NaN fails this comparison, so it reaches batteryCurve and reads 0 without the overload flag.
    if (volts > BatteryOverloadVolts) {
        return {0.0f, true};
    }
    return {batteryCurve(volts), false};
}

const char *batteryModeLine(bool overload)
{
    return overload ? QT_TRANSLATE_NOOP("BatteryCheckPage", "このメーターは電池チェック専用です。")
                    : QT_TRANSLATE_NOOP("BatteryCheckPage", "メーター：　電池チェックモード");
}

NeedleEnd batteryNeedleEnd(float fraction)
{
    // The curve never leaves 0..1; clamping keeps a stray caller on the face.
    float f = std::isnan(fraction) ? 0.0f : fraction;
    f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    if (f <= 0.5f) {
        return {BatteryPivotX - BatteryLength * std::cos(f * Pi),
                BatteryPivotY - BatteryLength * std::sin(f * Pi)};
    }
    return sweepEnd(BatteryPivotX, BatteryPivotY, BatteryLength, f);
}

} // namespace NeedleGeometry
