/*
 * Turns a RecordedLog into CSV text row by row and streams it into a QSaveFile in chunks of about
 * one mebibyte. write puts the byte order mark and headerRow first, then one sampleRow per sample,
 * with an empty line at each break index. The progress callback is asked only after a chunk has
 * been written. Numbers go through std::to_chars, so the decimal point is '.' whatever the locale.
 */
#include "CsvExport.h"

#include "FileErrorText.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <array>
#include <charconv>
#include <cmath>

namespace {

// Flush threshold: a chunk is written out once it holds at least this many bytes (1 MiB).
constexpr std::size_t kChunk = 1 << 20;

void appendFixed(std::string &row, double value, int decimals)
{
    std::array<char, 64> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::fixed, decimals);
    row.append(text.data(), written.ptr);
}

// Shortest form of the value rounded to milliseconds: single-precision stamps leave noise
// in the last digits of the differences.
void appendSeconds(std::string &row, double seconds)
{
    std::array<char, 64> text{};
    // Rounds to the nearest millisecond, e.g. 12.3456 s becomes 12.346; to_chars with no precision
    // then writes the shortest fixed form, so 5.0 prints as "5".
    const double rounded = std::round(seconds * 1000.0) / 1000.0;
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), rounded, std::chars_format::fixed);
    row.append(text.data(), written.ptr);
}

void appendField(std::string &row, std::string_view field)
{
    // A field with a comma, quote or line break is quoted and its inner quotes doubled, so a"b
    // becomes "a""b".
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        row.append(field);
        return;
    }
    row.push_back('"');
    for (char c : field) {
        if (c == '"')
            row.push_back('"');
        row.push_back(c);
    }
    row.push_back('"');
}

} // namespace

namespace CsvExport {

std::string headerRow()
{
    return "時刻,経過時間 (s),電圧 (V),電流 (mA),周囲温度 (℃),積算容量 (mAh)\r\n";
}

std::string sampleRow(const RecordedLog &log, std::size_t index)
{
    std::string row;
    appendField(row, log.stamp(index));
    row.push_back(',');
    // Elapsed time is measured from the first sample, so the first row always reads 0.
    appendSeconds(row, log.times().at(index) - log.times().front());
    for (std::size_t q = 0; q < RecordedLog::QuantityCount; ++q) {
        row.push_back(',');
        appendFixed(row, log.values(RecordedLog::Quantity(q)).at(index),
                    q + 1 == RecordedLog::QuantityCount ? 2 : 3);
    }
    row.append("\r\n");
    return row;
}

bool write(const RecordedLog &log, const QString &path, QString *reason, const Progress &progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = FileErrorText::fromDevice(file);
        return false;
    }
    // The three bytes of the UTF-8 byte order mark come before the header.
    std::string chunk = "\xef\xbb\xbf" + headerRow();
    chunk.reserve(kChunk + 256);
    const std::vector<std::size_t> &breaks = log.breaks();
    auto nextBreak = breaks.begin();
    bool ok = true;
    for (std::size_t i = 0; i < log.size() && ok; ++i) {
        // breaks must be ascending with no repeats: the iterator only advances on a match, so an
        // out-of-order or repeated index keeps every later break from being found. A break at
        // index i puts the empty line just before sample i.
        if (nextBreak != breaks.end() && *nextBreak == i) {
            chunk += "\r\n";
            ++nextBreak;
        }
        chunk += sampleRow(log, i);
        if (chunk.size() >= kChunk) {
            ok = file.write(chunk.data(), qint64(chunk.size())) == qint64(chunk.size());
            chunk.clear();
            // Progress is asked only after a flush, so a log shorter than one chunk never reports
            // it; cancelling discards the save file and the target is left untouched.
            if (ok && progress && !progress(i + 1, log.size())) {
                file.cancelWriting();
                *reason = QCoreApplication::translate("CsvExport", "書き出しを中止しました。");
                return false;
            }
        }
    }
    if (ok)
        ok = file.write(chunk.data(), qint64(chunk.size())) == qint64(chunk.size());
    // commit is skipped after a failed write, and the uncommitted save file is then discarded.
    if (!ok || !file.commit()) {
        *reason = FileErrorText::fromDevice(file);
        return false;
    }
    return true;
}

} // namespace CsvExport
