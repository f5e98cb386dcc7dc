/*
 * Reads numbers, durations and civil date-times from text fields byte by byte, taking the decimal
 * separator as an argument instead of from the locale. clockTime splits "h:mm:ss" text into hour
 * and minute digit fields and a seconds field. parseDuration and parseCivilDateTime first remove
 * their own extra parts (days, AM/PM, the date) and pass the rest to clockTime. Dates become day
 * counts through daysFromCivil, and civilFromDays turns a count back into a date. Each parser
 * writes its output only on success.
 */
#include "TextNumber.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

using TextNumber::isDigit;

// "ss" or "ss.fff": seconds below 60 with an optional fraction.
bool secondsField(std::string_view text, char decimal, double *seconds)
{
    // The first character must be a digit, so a sign or a bare ".5" is refused; values below 61
    // pass, which leaves room for a leap second.
    double s = 0.0;
    if (text.size() < 1 || !isDigit(text.front()) || !TextNumber::parseDouble(text, decimal, &s) ||
        s < 0.0 || s >= 61.0)
        return false;
    *seconds = s;
    return true;
}

// "h:mm:ss(.fff)" with hours up to `maxHours` digits.
bool clockTime(std::string_view text, char decimal, std::size_t maxHourDigits, double *seconds)
{
    // Minutes must be one or two digits between the first two colons. Everything after the second
    // colon goes to secondsField, so a third colon fails there. Example: "1:05:07.5" gives 3600 +
    // 300 + 7.5 = 3907.5.
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos)
        return false;
    const std::size_t second = text.find(':', first + 1);
    if (second == std::string_view::npos || second - first - 1 < 1 || second - first - 1 > 2)
        return false;
    std::int64_t h = 0, m = 0;
    double s = 0.0;
    if (!TextNumber::parseDigits(text.substr(0, first), maxHourDigits, &h) ||
        !TextNumber::parseDigits(text.substr(first + 1, second - first - 1), 2, &m) || m > 59 ||
        !secondsField(text.substr(second + 1), decimal, &s))
        return false;
    *seconds = double(h) * 3600.0 + double(m) * 60.0 + s;
    return true;
}

} // namespace

namespace TextNumber {

std::string_view trimmed(std::string_view text)
{
    // Blanks are stripped before the quotes, so blanks inside a quoted field stay.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text;
}

bool parseDouble(std::string_view text, char decimal, double *value)
{
    // std::from_chars accepts a leading minus but not a plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    double v = 0.0;
    if (decimal == '.') {
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole field must be consumed, so "12abc" fails; from_chars also reads "inf" and
        // "nan", which the isfinite test rejects.
        if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v))
            return false;
        *value = v;
        return true;
    }
    // A decimal comma: a copy with a point, and a point in the text is no number.
    std::array<char, 48> buffer{};
    if (text.size() > buffer.size())
        return false;
    // Example: "3,25" is copied as "3.25", while "1.234,5" is refused at its point.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.')
            return false;
        buffer[i] = c == decimal ? '.' : c;
    }
    const char *end = buffer.data() + text.size();
    const auto [ptr, ec] = std::from_chars(buffer.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

bool parseWhole(std::string_view text, char decimal, std::int64_t *value)
{
    double v = 0.0;
    // Beyond 2^53 (about 9.007e15) a double cannot hold every whole number exactly, so larger
    // values are refused before the cast.
    if (!parseDouble(text, decimal, &v) || v != std::floor(v) || std::fabs(v) > 9.0e15)
        return false;
    *value = static_cast<std::int64_t>(v);
    return true;
}

bool parseDuration(std::string_view text, char decimal, double *seconds)
{
    // Days before the clock: "2-03:00:00" or "2.03:00:00".
    std::int64_t days = 0;
    // The days separator is looked for only before the first colon, so a fraction of seconds is
    // never taken for it. Example: "2-03:00:00" gives 2 × 86400 + 10800 = 183600; hours may have
    // up to seven digits.
    const std::size_t colon = text.find(':');
    const std::size_t dash = text.substr(0, colon).find_first_of("-.");
    if (colon != std::string_view::npos && dash != std::string_view::npos) {
        if (!TextNumber::parseDigits(text.substr(0, dash), 6, &days))
            return false;
        text.remove_prefix(dash + 1);
    }
    double s = 0.0;
    if (!clockTime(text, decimal, 7, &s))
        return false;
    *seconds = double(days) * 86400.0 + s;
    return true;
}

std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // Howard Hinnant's algorithm: exact for every proleptic Gregorian date.
    year -= month <= 2 ? 1 : 0;
    // Counting January and February as part of the previous year puts the leap day at the end of a
    // March-based year, and the year − 399 makes the division round down for negative years.
    // Check: 1970-01-01 gives era 4, yoe 369, doy 306, doe 135080, and 4 × 146097 + 135080 −
    // 719468 = 0.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yoe = year - era * 400;
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t *year, unsigned *month, unsigned *day)
{
    // The offset moves day 0 to 0000-03-01, and mp counts months from March, so mp values 10 and
    // 11 are January and February of the following year.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    *day = unsigned(doy - (153 * mp + 2) / 5 + 1);
    *month = unsigned(mp < 10 ? mp + 3 : mp - 9);
    *year = yoe + era * 400 + (*month <= 2 ? 1 : 0);
}

bool parseCivilDateTime(std::string_view text, double *secondsSinceEpoch)
{
    text = trimmed(text);
    std::size_t split = text.find_first_of(" T");
    if (split == std::string_view::npos)
        return false;
    const std::string_view date = text.substr(0, split);
    std::string_view time = trimmed(text.substr(split + 1));
    // A 12-hour clock's AM or PM.
    int addHours = 0;
    bool twelveHour = false;
    // The suffix may follow the time with or without a blank.
    if (time.size() > 3 && (time.ends_with("AM") || time.ends_with("PM") || time.ends_with("am") ||
                            time.ends_with("pm"))) {
        twelveHour = true;
        addHours = (time[time.size() - 2] == 'P' || time[time.size() - 2] == 'p') ? 12 : 0;
        time = trimmed(time.substr(0, time.size() - 2));
    }
    const char separator = date.find('-') != std::string_view::npos ? '-' : '/';
    const std::size_t a = date.find(separator);
    const std::size_t b = a == std::string_view::npos ? a : date.find(separator, a + 1);
    if (b == std::string_view::npos)
        return false;
    std::int64_t p1 = 0, p2 = 0, p3 = 0;
    if (!TextNumber::parseDigits(date.substr(0, a), 4, &p1) ||
        !TextNumber::parseDigits(date.substr(a + 1, b - a - 1), 2, &p2) ||
        !TextNumber::parseDigits(date.substr(b + 1), 4, &p3))
        return false;
    std::int64_t year = 0, month = 0, day = 0;
    // A four-digit first field puts the year first. Otherwise the last field must have exactly
    // four digits and is the year. Example: "02/03/2026" is 3 February, but "13/02/2026" is 13
    // February because 13 cannot be a month.
    if (a == 4) {
        year = p1, month = p2, day = p3;
    } else if (b + 1 + 4 == date.size()) {
        year = p3;
        // Month first as the instruments' American defaults write it, unless it cannot be.
        month = p1 > 12 ? p2 : p1;
        day = p1 > 12 ? p1 : p2;
    } else {
        return false;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1900 || year > 9999)
        return false;
    double seconds = 0.0;
    if (!clockTime(time, '.', 2, &seconds) || seconds >= 86400.0)
        return false;
    if (twelveHour) {
        // On a 12-hour clock the hour must be 1 to 12. Example: "12:30:00 AM" gives 45000 − 43200
        // = 1800 s, and "9:05:07 PM" gives 32707 + 43200 = 75907 s.
        if (seconds < 3600.0 || seconds >= 13.0 * 3600.0)
            return false;
        // 12:xx AM is just after midnight, 12:xx PM just after noon.
        if (seconds >= 12.0 * 3600.0)
            seconds -= 12.0 * 3600.0;
        seconds += addHours * 3600.0;
    }
    *secondsSinceEpoch =
        double(daysFromCivil(year, unsigned(month), unsigned(day))) * 86400.0 + seconds;
    return true;
}

} // namespace TextNumber
