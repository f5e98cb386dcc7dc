#pragma once

#include "RecordedLog.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// Reads the log files the data log writes, one after another, into one recording. A file is
// one quoted item in Shift_JIS: the first line holds only the opening quote, then the header
// (first file of a recording only) and one line per sample, each introduced by CR LF, the
// last one carrying the closing quote. A sample line is a stamp, volts, milliamperes and
// degrees with three decimals and the charge with two, separated by TAB; the decimal
// separator is '.' or ',' as the writer's regional settings had it. The stamp is either
// the time of day (H:mm:ss) or, in the fastest mode, seconds since midnight with a fraction.
// Times run on across midnight; a stamp that runs backwards otherwise, or a header after
// samples, begins a new segment of the recording (see follows()).
//
// The parser works on bytes: every byte that structures a line (CR, LF, TAB, the quote,
// digits, separators) is below 0x40 and so never the second byte of a Shift_JIS character;
// only the header holds other characters, and it is compared as bytes.
class LogParser
{
public:
    struct SkippedLine
    {
        int file;          // index of the file in the order read
        std::int64_t line; // physical line, from 1
        bool operator==(const SkippedLine &) const = default;
    };

    enum class Verdict
    {
        Log,
        NotALog
    };

    struct FileSummary
    {
        Verdict verdict = Verdict::NotALog;
        bool header = false;
        // False when the file ends before its closing quote: it was cut short.
        bool closed = false;
        std::size_t samples = 0;
        std::int64_t skipped = 0;
    };

    // Called every so many bytes with the bytes of the file done so far; returning false
    // stops the file there.
    using Progress = std::function<bool(std::size_t bytesDone)>;

    // Only the first so many skipped lines keep their numbers; all are counted.
    static constexpr std::size_t KeptLineNumbers = 1000;
    static constexpr std::size_t ProgressStep = 256 * 1024;

    // Adds the samples of the next file to `log`. A file that is not a log adds nothing.
    FileSummary parseFile(std::string_view bytes, RecordedLog &log, const Progress &progress = {});

    std::int64_t skippedCount() const { return m_skippedCount; }
    const std::vector<SkippedLine> &skippedLines() const { return m_skipped; }
    bool stopped() const { return m_stopped; }

    // The header line in Shift_JIS, without its line break.
    static std::string_view headerBytes();
    // One sample line without its line break; false when it is not one.
    static bool parseSampleLine(std::string_view line, double *secondsOfDay,
                                std::string_view *stamp, RecordedLog::Values *values);

    // True when a line stamped `secondsOfDay` can be the next line after one stamped
    // `previousSecondsOfDay` in the same recording: not before it (but for the slack of two
    // ways of writing one moment) and no further on than the longest sampling interval,
    // counting across midnight.
    static bool follows(double previousSecondsOfDay, double secondsOfDay);

private:
    void skip(std::int64_t line);
    // Seconds since the first day's midnight for a stamp's seconds of its day; `newSegment`
    // when the sample begins a segment after a break.
    double runningTime(double secondsOfDay, bool *newSegment);

    int m_file = -1;
    std::int64_t m_skippedCount = 0;
    std::vector<SkippedLine> m_skipped;
    double m_dayStart = 0.0;
    double m_previous = 0.0;
    bool m_any = false;
    // A header line was read after samples: the next sample begins a new segment.
    bool m_breakPending = false;
    bool m_stopped = false;
};
