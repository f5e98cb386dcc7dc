/*
 * Writes doubles and floats as fixed-decimal text by rounding their decimal digits rather than
 * their binary value. toDecimal has std::to_chars print the value in scientific form at the type's
 * significant digits, and splits that into a sign, a digit string and an exponent. scaledDigits
 * rounds the digit string at the wanted decimal place, and fixedText pads it and places the point.
 * FormatPlain trims the same digits instead, and the readout functions append a translated unit.
 */
#include "NumberFormat.h"

#include "DeviceText.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace {

constexpr int DoubleDigits = 15;
constexpr int SingleDigits = 7;
constexpr int MaxDecimals = 15;

// A finite value as significant digits d0 d1 d2 ... meaning d0.d1d2... x 10^exponent.
struct Decimal
{
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

template <typename F> Decimal toDecimal(F value, int significantDigits)
{
    char buffer[64];
    // A precision of significantDigits - 1 puts one digit before the point and the rest after it.
    // For example, 2.675 at 15 digits prints as 2.67500000000000e+00, giving the digits
    // 267500000000000 and exponent 0.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, significantDigits - 1);
    const std::string text(buffer, result.ptr);
    Decimal decimal;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        decimal.negative = true;
        ++pos;
    }
    for (; pos < text.size() && text[pos] != 'e'; ++pos) {
        if (text[pos] != '.')
            decimal.digits += text[pos];
    }
    // from_chars takes no '+' sign, which to_chars writes for positive exponents.
    std::size_t exponentStart = pos + 1;
    if (text[exponentStart] == '+')
        ++exponentStart;
    std::from_chars(text.data() + exponentStart, text.data() + text.size(), decimal.exponent);
    return decimal;
}

// Adds one unit in the last place of a digit string.
std::string incremented(std::string digits)
{
    // Carries from the right: 129 becomes 130, and an all-nines string grows a digit, so 99
    // becomes 100, which rounding up to a new power of ten needs.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return digits;
        }
        *it = '0';
    }
    return "1" + digits;
}

// The digits of |value| x 10^decimals rounded half away from zero, without leading zeros.
std::string scaledDigits(const Decimal &decimal, int decimals)
{
    // keep counts the leading digits at or above 10^-decimals. For 2.675 with 2 decimals it is 3,
    // so 267 is kept and the following 5 rounds it to 268. With keep 0, as for 0.006 with 2
    // decimals, the first digit alone decides and gives 1; below 0 the result is empty.
    const int keep = decimal.exponent + decimals + 1;
    const int available = static_cast<int>(decimal.digits.size());
    std::string kept;
    if (keep >= available) {
        kept = decimal.digits + std::string(static_cast<std::size_t>(keep - available), '0');
    } else if (keep >= 0) {
        kept = decimal.digits.substr(0, static_cast<std::size_t>(keep));
        if (decimal.digits[static_cast<std::size_t>(keep)] >= '5')
            kept = incremented(kept);
    }
    // An empty result stands for zero, which is also what 0.0 gives, since it prints with all-zero
    // digits.
    const auto first = kept.find_first_not_of('0');
    return first == std::string::npos ? std::string() : kept.substr(first);
}

std::string nonFiniteText(double value)
{
    if (std::isnan(value))
        return "NaN";
    return value > 0 ? "∞" : "-∞";
}

void checkDecimals(int decimals)
{
    if (decimals < 0 || decimals > MaxDecimals)
        throw std::invalid_argument("decimals must lie in 0..15");
}

std::string fixedText(const Decimal &decimal, int decimals)
{
    std::string digits = scaledDigits(decimal, decimals);
    const bool negative = decimal.negative && !digits.empty();
    // At least decimals + 1 digits leave one integer digit: 13 with 2 decimals becomes 013,
    // written 0.13.
    const auto minimum = static_cast<std::size_t>(decimals) + 1;
    if (digits.size() < minimum)
        digits.insert(0, minimum - digits.size(), '0');
    const std::size_t integerLength = digits.size() - static_cast<std::size_t>(decimals);
    std::string text = negative ? "-" : "";
    text += digits.substr(0, integerLength);
    if (decimals > 0)
        text += "." + digits.substr(integerLength);
    return text;
}

} // namespace

std::string FormatNumber(double value, int decimals)
{
    // The count is checked first, so a bad count throws even for NaN or an infinity.
    checkDecimals(decimals);
    if (!std::isfinite(value))
        return nonFiniteText(value);
    return fixedText(toDecimal(value, DoubleDigits), decimals);
}

std::string FormatSingle(float value, int decimals)
{
    checkDecimals(decimals);
    if (!std::isfinite(value))
        return nonFiniteText(static_cast<double>(value));
    // The float overload of to_chars prints the float's own digits, not the longer expansion of
    // its widening to double.
    return fixedText(toDecimal(value, SingleDigits), decimals);
}

std::string FormatPlain(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    Decimal decimal = toDecimal(value, DoubleDigits);
    const auto last = decimal.digits.find_last_not_of('0');
    // Zero and negative zero have only zero digits and come back as 0, without a sign.
    if (last == std::string::npos)
        return "0";
    decimal.digits.erase(last + 1);
    const int length = static_cast<int>(decimal.digits.size());
    const int integerLength = decimal.exponent + 1;
    std::string text = decimal.negative ? "-" : "";
    // The point can fall in three places. 0.00125 has digits 125 and exponent -3, so integerLength
    // -2 writes 0.00125. 8191.75 has integerLength 4 inside six digits. 1.5e20 pads 15 with 19
    // zeros.
    if (integerLength <= 0) {
        text += "0." + std::string(static_cast<std::size_t>(-integerLength), '0') + decimal.digits;
    } else if (integerLength >= length) {
        text += decimal.digits + std::string(static_cast<std::size_t>(integerLength - length), '0');
    } else {
        text += decimal.digits.substr(0, static_cast<std::size_t>(integerLength)) + "." +
                decimal.digits.substr(static_cast<std::size_t>(integerLength));
    }
    return text;
}

std::string VoltageText(double volts)
{
    return FormatNumber(volts, 2) + DeviceText::translate("NumberFormat", " ボルト");
}

std::string TemperatureText(double degreesCelsius)
{
    return FormatNumber(degreesCelsius, 1) + " ℃";
}

std::string CurrentText(double amperes)
{
    // Amperes are scaled first, so the two decimals are hundredths of a milliampere.
    return FormatNumber(amperes * 1000.0, 2) +
           DeviceText::translate("NumberFormat", " ミリアンペア");
}

std::string AccumulatedChargeText(float milliampHours)
{
    return FormatSingle(milliampHours, 1) +
           DeviceText::translate("NumberFormat", " ミリアンペア時");
}
