/*
 * Writes a RecordedLog in the program's own log format. The header is encoded first; a failure
 * there ends the write before any file is opened. Then one line per sample is built, each made of
 * a stamp and the four values separated by tabs. Each line is preceded by CR LF, and the whole
 * text is wrapped as one quoted item. The bytes go through QSaveFile, so the target is replaced
 * only when commit succeeds.
 */
#include "LogWriter.h"

#include "FileErrorText.h"
#include "LogFormat.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <array>
#include <charconv>
#include <cmath>

namespace {

// Rounds first and then prints exactly `decimals` digits. For example, -0.0004 with 3 decimals
// rounds to -0.0, which is reset to 0.0 so that the text reads 0.000.
void appendFixed(std::string &out, double value, int decimals)
{
    std::array<char, 64> text{};
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0)
        rounded = 0.0; // no "-0.000"
    const auto r = std::to_chars(text.data(), text.data() + text.size(), rounded,
                                 std::chars_format::fixed, decimals);
    out.append(text.data(), r.ptr);
}

// Stamps whole seconds as H:MM:SS of the day and any other time through LogFormat::FastestStamp.
// Negative times count as 0 and times past one day wrap: 90061 s becomes 3661 and is written as
// 1:01:01.
void appendStamp(std::string &out, double seconds)
{
    const double ofDay = std::fmod(std::max(0.0, seconds), 86400.0);
    const double whole = std::floor(ofDay);
    if (ofDay != whole) {
        out += LogFormat::FastestStamp(ofDay).toStdString();
        return;
    }
    // After the fmod, s is below 86400, so the hours stay at most 23 and the text fits the 16-byte
    // buffer.
    const auto s = static_cast<long long>(whole);
    std::array<char, 16> text{};
    const int n = std::snprintf(text.data(), text.size(), "%lld:%02lld:%02lld", s / 3600,
                                s / 60 % 60, s % 60);
    out.append(text.data(), std::size_t(std::max(0, n)));
}

} // namespace

namespace LogWriter {

bool write(const RecordedLog &log, const QString &path, QString *reason)
{
    bool ok = true;
    const QByteArray header = LogFormat::Encode(LogFormat::Header(), &ok);
    if (!ok) {
        *reason = QCoreApplication::translate("LogWriter", "Shift_JIS に変換できません。");
        return false;
    }
    std::string text(header.constData(), std::size_t(header.size()));
    // The reserve is an estimate of about 40 bytes per sample line plus room for the header.
    text.reserve(log.size() * 40 + 64);
    using Q = RecordedLog::Quantity;
    for (std::size_t i = 0; i < log.size(); ++i) {
        // The line break comes before each sample, so the header ends without one and the text
        // ends right after the last sample.
        text += "\r\n";
        appendStamp(text, log.times()[i]);
        for (std::size_t q = 0; q < RecordedLog::QuantityCount; ++q) {
            text.push_back('\t');
            // The last quantity, the charge, gets two decimals and the others get three.
            appendFixed(text, log.values(Q(q))[i], q + 1 == RecordedLog::QuantityCount ? 2 : 3);
        }
    }
    // fromRawData wraps `text` without copying, and `text` stays alive until the function returns.
    const QByteArray bytes =
        LogFormat::QuotedItem(QByteArray::fromRawData(text.data(), qsizetype(text.size())));
    QSaveFile file(path);
    // A failed open, a short write or a failed commit each leave the target file as it was, and
    // the reason is taken from the device's error.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *reason = FileErrorText::fromDevice(file);
        return false;
    }
    return true;
}

} // namespace LogWriter
