#pragma once

#include <string>

// Fixed-decimal number texts as the readouts, log lines and dialogs write them: at least one
// integer digit, exactly `decimals` decimals (0..15), '.' as the decimal point whatever the
// locale, a leading '-' for negative values, no thousands separator.
//   "#0.000" = 3, "#0.00" = 2, "#0.0" = 1, "#0" = 0 and "0.00000" = 5 decimals.
//
// Rounding: the value is first written as the decimal it stands for, with the digits its type
// carries (15 significant digits for a double, 7 for a float), and that decimal is rounded
// half away from zero. So 2.675 gives "2.68" and 0.125 gives "0.13", as a reader of the
// number expects, although the binary values lie a hair below the half.
// A negative value that rounds to zero is written without a sign: -0.001 gives "0.00".
// Infinities are written "∞" and "-∞", not-a-number "NaN".
// Throws std::invalid_argument for decimals outside 0..15.
std::string FormatNumber(double value, int decimals);
// The same for a single-precision value, which carries 7 significant digits.
std::string FormatSingle(float value, int decimals);
// Up to 15 significant digits without trailing zeros or an exponent, e.g. "8191.75".
std::string FormatPlain(double value);

// The four readouts, each followed by its unit.
std::string VoltageText(double volts);              // "3.71 ボルト"
std::string TemperatureText(double degreesCelsius); // "24.5 ℃"
std::string CurrentText(double amperes);            // milliamperes: "-125.63 ミリアンペア"
std::string AccumulatedChargeText(float milliampHours); // "512.3 ミリアンペア時"
