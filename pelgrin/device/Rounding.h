#pragma once

#include <cstdint>

// Conversions from double to the integer and single-precision types of the device values.
// Rounding is to the nearest integer with ties to even, independent of the floating-point
// environment. Values that do not fit (or are not numbers) raise ConversionError.

// The nearest integral value, ties to even; infinities and NaN come back unchanged.
double RoundHalfEven(double value);
std::int32_t RoundToInt32(double value);
std::int16_t RoundToInt16(double value);
// Narrowing to single precision; magnitudes beyond the largest float become infinite.
float NarrowToSingle(double value);
