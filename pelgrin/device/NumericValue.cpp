/*
 * Parses the number at the start of a text field. Blanks are stripped first. An &H or &O prefix
 * selects digit-by-digit accumulation in base 16 or 8; any other text goes through decimalParts,
 * which splits off the sign, integer digits, fraction digits and exponent. decimalValue rebuilds
 * these as a normalised string for std::from_chars and replaces an out-of-range result by the
 * largest double or by 0, depending on the magnitude.
 */
#include "NumericValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

constexpr double Largest = std::numeric_limits<double>::max();
// Far beyond any double's decimal exponent, small enough to add lengths to without overflow.
constexpr int ExponentCap = 100000000;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Only space, tab and line feed are dropped; a carriage return stays and ends the number.
std::string withoutBlanks(std::string_view text)
{
    std::string compact;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n')
            compact += c;
    }
    return compact;
}

int radixDigit(char c, int radix)
{
    // Starting at radix maps every non-digit to -1, as it does a digit too high for the radix,
    // such as 8 in octal, so accumulation stops there: &H1G gives 1.
    int digit = radix;
    if (isDigit(c))
        digit = c - '0';
    else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
    return digit < radix ? digit : -1;
}

double radixValue(std::string_view digits, int radix)
{
    double value = 0.0;
    for (const char c : digits) {
        const int digit = radixDigit(c, radix);
        if (digit < 0)
            break;
        value = value * radix + digit;
        // Once the sum passes the largest double, even by becoming infinite, it is held at that
        // value.
        if (value > Largest)
            return Largest;
    }
    return value;
}

// The leading decimal number of a text without blanks, split into its parts.
struct DecimalParts
{
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    int exponent = 0;
};

int exponentValue(std::string_view text, std::size_t &pos)
{
    std::size_t at = pos + 1;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    if (at >= text.size() || !isDigit(text[at]))
        return 0; // "1e" or "1e+" is just 1
    int value = 0;
    for (; at < text.size() && isDigit(text[at]); ++at)
        value = std::min(value * 10 + (text[at] - '0'), ExponentCap);
    pos = at;
    return negative ? -value : value;
}

DecimalParts decimalParts(std::string_view text)
{
    DecimalParts parts;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        parts.negative = text[pos++] == '-';
    for (; pos < text.size() && isDigit(text[pos]); ++pos)
        parts.integerDigits += text[pos];
    if (pos < text.size() && text[pos] == '.') {
        for (++pos; pos < text.size() && isDigit(text[pos]); ++pos)
            parts.fractionDigits += text[pos];
    }
    const bool hasDigits = !parts.integerDigits.empty() || !parts.fractionDigits.empty();
    // An exponent letter counts only after a mantissa digit, so e5 and .e5 give 0.
    if (hasDigits && pos < text.size() &&
        std::string_view("EeDd").find(text[pos]) != std::string_view::npos)
        parts.exponent = exponentValue(text, pos);
    return parts;
}

// Decimal order of magnitude of the first non-zero digit (0 for 1..9, -1 for 0.1..0.9).
int magnitudeOrder(const DecimalParts &parts)
{
    const auto first = parts.integerDigits.find_first_not_of('0');
    if (first != std::string::npos)
        return static_cast<int>(parts.integerDigits.size() - first) - 1 + parts.exponent;
    const auto firstFraction = parts.fractionDigits.find_first_not_of('0');
    // Only reached when some digit is non-zero, so with all-zero integer digits a non-zero
    // fraction digit exists: 0.005 gives -3.
    return -static_cast<int>(firstFraction) - 1 + parts.exponent;
}

double decimalValue(std::string_view text)
{
    const DecimalParts parts = decimalParts(text);
    const std::string digits = parts.integerDigits + parts.fractionDigits;
    if (digits.find_first_not_of('0') == std::string::npos)
        return 0.0;
    // Builds a form from_chars reads regardless of locale, e.g. .5e2 becomes 0.50e2; the appended
    // 0 keeps a digit after the point when there is no fraction.
    const std::string normal = (parts.integerDigits.empty() ? "0" : parts.integerDigits) + "." +
                               parts.fractionDigits + "0e" + std::to_string(parts.exponent);
    double value = 0.0;
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // On a magnitude out of range, from_chars reports an error and leaves value at 0.0. The order
    // of magnitude tells overflow, which becomes the largest double, from underflow, which becomes
    // 0.
    if (result.ec != std::errc() || !std::isfinite(value))
        value = magnitudeOrder(parts) >= 0 ? Largest : 0.0;
    return parts.negative && value != 0.0 ? -value : value;
}

} // namespace

double NumericValue(std::string_view text)
{
    const std::string compact = withoutBlanks(text);
    // Any other character after & falls through to the decimal parse, which gives 0.
    if (compact.size() >= 2 && compact[0] == '&') {
        if (compact[1] == 'H' || compact[1] == 'h')
            return radixValue(std::string_view(compact).substr(2), 16);
        if (compact[1] == 'O' || compact[1] == 'o')
            return radixValue(std::string_view(compact).substr(2), 8);
    }
    return decimalValue(compact);
}
