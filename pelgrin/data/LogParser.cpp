#include "LogParser.h"

#include "TextNumber.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr double kDay = 86400.0;
// A stamp up to this far before the previous one is the same moment written two ways (a
// time-of-day line, cut to the second, after fractional fastest-mode stamps when the interval
// changes) or a clock corrected by a trifle: the time holds still there.
constexpr double kStampSlack = 1.5;
// A recording writes a line at least every two hours (its longest interval). A stamp further
// back than the slack belongs to a later day; when it then lies no further on than this, the
// clock merely passed midnight, otherwise the recording broke off there (the computer slept,
// the clock was set back, or two recordings were joined).
constexpr double kLongestStep = 2 * 3600.0 + 60.0;

constexpr char kHeader[] = "\x8e\x9e\x8a\xd4            \t\x93\x64\x88\xb3\t\x93\x64\x97\xac\t"
                           "\x89\xb7\x93\x78\t\x90\xcf\x8e\x5a";

using TextNumber::isDigit;
using TextNumber::parseDigits;

// "#0.000" / "#0.00": optional minus, integer digits, '.' or ',', exactly `decimals` digits.
bool parseFixed(std::string_view text, std::size_t decimals, double *value)
{
    static constexpr std::array<double, 4> kScale{1.0, 10.0, 100.0, 1000.0};
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    if (text.size() < decimals + 2)
        return false;
    const std::size_t point = text.size() - decimals - 1;
    if (text[point] != '.' && text[point] != ',')
        return false;
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    // 15 integer digits keep whole * 1000 + fraction inside 64 bits and exact in a double's
    // reach of the written digits.
    if (!parseDigits(text.substr(0, point), 15, &whole) ||
        !parseDigits(text.substr(point + 1), decimals, &fraction))
        return false;
    const double magnitude =
        static_cast<double>(whole * static_cast<std::int64_t>(kScale.at(decimals)) + fraction) /
        kScale.at(decimals);
    *value = negative ? -magnitude : magnitude;
    return true;
}

// H:mm:ss or HH:mm:ss.
bool parseTimeOfDay(std::string_view text, double *seconds)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || text.size() != colon + 6 || text[colon + 3] != ':')
        return false;
    std::int64_t h = 0, m = 0, s = 0;
    if (!parseDigits(text.substr(0, colon), 2, &h) ||
        !parseDigits(text.substr(colon + 1, 2), 2, &m) ||
        !parseDigits(text.substr(colon + 4, 2), 2, &s) || h > 23 || m > 59 || s > 59)
        return false;
    *seconds = static_cast<double>(h * 3600 + m * 60 + s);
    return true;
}

// Seconds since midnight as a single-precision number, such as 52345.67 or 52345,67.
bool parseFastestStamp(std::string_view text, double *seconds)
{
    std::array<char, 24> buffer{};
    if (text.empty() || text.size() > buffer.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!isDigit(c) && c != '.' && c != ',' && c != 'e' && c != 'E' && c != '-' && c != '+')
            return false;
        buffer[i] = c == ',' ? '.' : c;
    }
    double value = 0.0;
    const char *end = buffer.data() + text.size();
    const auto [ptr, ec] = std::from_chars(buffer.data(), end, value);
    // Rounding to single precision can carry the last instant of a day up to 86400.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0.0 || value > kDay)
        return false;
    *seconds = value;
    return true;
}

// The next field up to a TAB (or the end); false when there is none left.
bool nextField(std::string_view *rest, std::string_view *field)
{
    if (rest->data() == nullptr)
        return false;
    const std::size_t tab = rest->find('\t');
    *field = rest->substr(0, tab);
    *rest = tab == std::string_view::npos ? std::string_view() : rest->substr(tab + 1);
    return true;
}

} // namespace

std::string_view LogParser::headerBytes()
{
    return std::string_view(kHeader, sizeof kHeader - 1);
}

bool LogParser::parseSampleLine(std::string_view line, double *secondsOfDay,
                                std::string_view *stamp, RecordedLog::Values *values)
{
    std::string_view rest = line.empty() ? std::string_view() : line;
    std::string_view field;
    if (!nextField(&rest, &field))
        return false;
    const bool timeOfDay = field.find(':') != std::string_view::npos;
    if (!(timeOfDay ? parseTimeOfDay(field, secondsOfDay) : parseFastestStamp(field, secondsOfDay)))
        return false;
    *stamp = field;
    for (std::size_t q = 0; q < RecordedLog::QuantityCount; ++q) {
        const std::size_t decimals = q + 1 == RecordedLog::QuantityCount ? 2 : 3;
        if (!nextField(&rest, &field) || !parseFixed(field, decimals, &(*values)[q]))
            return false;
    }
    return rest.data() == nullptr;
}

LogParser::FileSummary LogParser::parseFile(std::string_view bytes, RecordedLog &log,
                                            const Progress &progress)
{
    ++m_file;
    FileSummary summary;
    const std::int64_t skippedBefore = m_skippedCount;
    std::size_t pos = 0;
    std::size_t nextReport = ProgressStep;
    std::int64_t lineNumber = 0;
    bool afterEnd = false;
    // Samples are only kept once the file shows itself as a log.
    RecordedLog::Values values{};
    while (pos < bytes.size()) {
        if (progress && pos >= nextReport) {
            nextReport = pos + ProgressStep;
            if (!progress(pos)) {
                m_stopped = true;
                break;
            }
        }
        const std::size_t lf = bytes.find('\n', pos);
        const std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
        std::string_view line = bytes.substr(pos, end - pos);
        pos = lf == std::string_view::npos ? bytes.size() : lf + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        if (lineNumber == 1) {
            if (line != "\"")
                return summary; // not a log: nothing else is looked at
            continue;
        }
        if (line.empty())
            continue;
        if (afterEnd) {
            skip(lineNumber);
            continue;
        }
        if (line.back() == '"') {
            line.remove_suffix(1);
            summary.closed = true;
            afterEnd = true;
        }
        if (line == headerBytes()) {
            summary.header = true;
            // A header after samples begins another recording.
            m_breakPending = m_any;
            continue;
        }
        double secondsOfDay = 0.0;
        std::string_view stamp;
        if (!parseSampleLine(line, &secondsOfDay, &stamp, &values)) {
            skip(lineNumber);
            continue;
        }
        bool newSegment = false;
        const double seconds = runningTime(secondsOfDay, &newSegment);
        log.append(seconds, stamp, values, newSegment);
        ++summary.samples;
    }
    if (summary.header || summary.samples > 0) {
        summary.verdict = Verdict::Log;
        summary.skipped = m_skippedCount - skippedBefore;
    } else {
        // Lines of a file that is no log were never log lines.
        m_skippedCount = skippedBefore;
        std::erase_if(m_skipped, [this](const SkippedLine &s) { return s.file == m_file; });
    }
    return summary;
}

bool LogParser::follows(double previousSecondsOfDay, double secondsOfDay)
{
    double step = secondsOfDay - previousSecondsOfDay;
    if (step < -kStampSlack)
        step += kDay;
    return step <= kLongestStep;
}

void LogParser::skip(std::int64_t line)
{
    ++m_skippedCount;
    if (m_skipped.size() < KeptLineNumbers)
        m_skipped.push_back({m_file, line});
}

double LogParser::runningTime(double secondsOfDay, bool *newSegment)
{
    *newSegment = m_breakPending;
    m_breakPending = false;
    double t = m_dayStart + secondsOfDay;
    if (m_any && t < m_previous - kStampSlack) {
        // The previous sample lies less than a day after the day start, so one day on is
        // never before it.
        m_dayStart += kDay;
        t += kDay;
        if (t - m_previous > kLongestStep)
            *newSegment = true;
    }
    if (m_any && t < m_previous)
        t = m_previous;
    m_any = true;
    m_previous = t;
    return t;
}
