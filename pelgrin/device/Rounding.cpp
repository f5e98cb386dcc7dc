#include "Rounding.h"

#include "ConversionError.h"

#include <cmath>
#include <limits>

// Marks a text for lupdate; ConversionError translates it when it is thrown.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace {

template <typename Int> Int roundToInteger(double value, const char *target)
{
    const double rounded = RoundHalfEven(value);
    // Comparing in double is exact for both limits of a 16- or 32-bit integer.
    constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double highest = static_cast<double>(std::numeric_limits<Int>::max());
    if (!(rounded >= lowest && rounded <= highest))
        throw ConversionError(value, target);
    return static_cast<Int>(rounded);
}

} // namespace

double RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double whole = std::trunc(value);
    const double fraction = std::fabs(value - whole); // exact: same sign, same binade or below
    if (fraction != 0.5)
        return std::round(value);
    return std::fmod(whole, 2.0) == 0.0 ? whole : whole + std::copysign(1.0, value);
}

std::int32_t RoundToInt32(double value)
{
    return roundToInteger<std::int32_t>(value,
                                        QT_TRANSLATE_NOOP("ConversionError", " 32 ビット整数"));
}

std::int16_t RoundToInt16(double value)
{
    return roundToInteger<std::int16_t>(value,
                                        QT_TRANSLATE_NOOP("ConversionError", " 16 ビット整数"));
}

float NarrowToSingle(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest)
        return std::numeric_limits<float>::infinity();
    if (value < -largest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}
