#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Numbers, times and dates as other programs write them in text files. Work on bytes, never
// on the locale: a file reads the same on every computer.
namespace TextNumber {

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// 1 to `maxDigits` digits and nothing else. Inline: the log reader calls it for every field
// of millions of lines.
inline bool parseDigits(std::string_view text, std::size_t maxDigits, std::int64_t *value)
{
    if (text.empty() || text.size() > maxDigits)
        return false;
    std::int64_t v = 0;
    for (char c : text) {
        if (!isDigit(c))
            return false;
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

// Leading and trailing blanks and a pair of double quotes removed.
std::string_view trimmed(std::string_view text);
// A decimal number with `decimal` ('.' or ',') as its separator, optionally signed, with an
// exponent; false for anything else, for an empty field and for infinities and NaN.
bool parseDouble(std::string_view text, char decimal, double *value);
// A whole number, optionally signed; "3.0" and "3,0" count as 3 (some programs write
// counters as decimals), "3.5" does not.
bool parseWhole(std::string_view text, char decimal, std::int64_t *value);
// A duration "h:mm:ss", "h:mm:ss.fff", "d-hh:mm:ss" or "d.hh:mm:ss" in seconds.
bool parseDuration(std::string_view text, char decimal, double *seconds);

// A civil date and time as written by instruments, read as seconds since 1970-01-01 00:00 of
// the same calendar (no time zone applied): "2026-03-01 09:05:07(.123)", "2026/03/01 ...",
// "03/01/2026 9:05:07(.1) PM" (month first, unless the first number is above 12), also with
// a 'T' between date and time. False for anything else.
bool parseCivilDateTime(std::string_view text, double *secondsSinceEpoch);
// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day);
void civilFromDays(std::int64_t days, std::int64_t *year, unsigned *month, unsigned *day);

} // namespace TextNumber
