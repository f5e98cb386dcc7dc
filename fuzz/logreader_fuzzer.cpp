// Log files of any content, one to three of them read as one recording. Besides the
// sanitizers it checks what the viewer relies on: time never runs backwards and stays
// finite, every column has one value per sample, and every line is either a sample, the
// header, blank, or counted as skipped.
#include "LogParser.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const int files = provider.ConsumeIntegralInRange(1, 3);
    LogParser parser;
    RecordedLog log;
    std::size_t lines = 0;
    for (int f = 0; f < files; ++f) {
        const std::string bytes = f + 1 == files ? provider.ConsumeRemainingBytesAsString()
                                                 : provider.ConsumeRandomLengthString(1 << 16);
        const std::size_t before = log.size();
        const auto summary = parser.parseFile(bytes, log);
        lines += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
        require(log.size() - before == summary.samples);
        if (summary.verdict == LogParser::Verdict::NotALog)
            require(summary.samples == 0 && summary.skipped == 0 && !summary.header);
    }
    require(log.size() + static_cast<std::size_t>(parser.skippedCount()) <= lines);
    require(parser.skippedLines().size() <=
            std::min<std::size_t>(LogParser::KeptLineNumbers,
                                  static_cast<std::size_t>(parser.skippedCount())));
    const auto &times = log.times();
    for (std::size_t i = 0; i < times.size(); ++i) {
        require(std::isfinite(times[i]) && times[i] >= 0.0);
        require(i == 0 || times[i] >= times[i - 1]);
        require(!log.stamp(i).empty());
    }
    const auto &breaks = log.breaks();
    for (std::size_t i = 0; i < breaks.size(); ++i)
        require(breaks[i] > 0 && breaks[i] < times.size() && (i == 0 || breaks[i] > breaks[i - 1]));
    for (std::size_t q = 0; q < RecordedLog::QuantityCount; ++q) {
        const auto &column = log.values(static_cast<RecordedLog::Quantity>(q));
        require(column.size() == times.size());
        for (double v : column)
            require(std::isfinite(v));
    }
    return 0;
}
