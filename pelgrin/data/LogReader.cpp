#include "LogReader.h"

#include "PluralCount.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// Files of one roll-over are about a megabyte; a series is not longer than this.
constexpr int kMaxFollowingFiles = 100000;
constexpr int kListedSkippedLines = 10;
// CR LF, a one-digit stamp, TAB, "0.000" three times and "0.00", with TABs.
constexpr qint64 kShortestLine = 27;
// Beyond this (several gigabytes of log) the columns grow as they fill.
constexpr qint64 kMostReserved = 40000000;
// Files are read in pieces of this size, with a look at the cancel button between them.
constexpr qint64 kReadPiece = 256 * 1024;
// The series rule reads this much at each end of a file: several lines.
constexpr qint64 kEndBytes = 512;

QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString basePath(const QString &firstFile)
{
    return firstFile.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ? firstFile.chopped(4)
                                                                          : firstFile;
}

enum class ReadOutcome
{
    Read,
    Failed, // unreadable, or shorter than it was when opened
    Cancelled
};

// The whole file in pieces, asking `progress` with the bytes read so far between them.
ReadOutcome readWhole(QFile &file, qint64 size, QByteArray *bytes,
                      const std::function<bool(qint64)> &progress)
{
    bytes->reserve(qsizetype(size));
    for (;;) {
        const QByteArray piece = file.read(kReadPiece);
        if (file.error() != QFileDevice::NoError)
            return ReadOutcome::Failed;
        if (piece.isEmpty())
            break;
        bytes->append(piece);
        if (!progress(std::min<qint64>(bytes->size(), size)))
            return ReadOutcome::Cancelled;
    }
    // A file that grows while being read (the recording being written) is read as far as
    // it got.
    return bytes->size() < size ? ReadOutcome::Failed : ReadOutcome::Read;
}

// What the series rule looks at in a file: its first lines and its last.
struct FileEnds
{
    bool log = false;            // begins with the opening quote line
    bool header = false;         // the header follows it: a recording begins here
    std::optional<double> first; // time of day of the first sample
    std::optional<double> last;  // and of the last

    static FileEnds of(const QString &path);
};

std::optional<double> sampleTime(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '"')
        line.remove_suffix(1);
    double seconds = 0.0;
    std::string_view stamp;
    RecordedLog::Values values{};
    if (!LogParser::parseSampleLine(line, &seconds, &stamp, &values))
        return std::nullopt;
    return seconds;
}

FileEnds FileEnds::of(const QString &path)
{
    FileEnds ends;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ends;
    const QByteArray head = file.read(kEndBytes);
    const qint64 size = file.size();
    const QByteArray tail =
        size > kEndBytes && file.seek(size - kEndBytes) ? file.read(kEndBytes) : head;
    const QList<QByteArray> headLines = head.split('\n');
    ends.log = headLines.value(0) == "\"\r" || headLines.value(0) == "\"";
    if (!ends.log)
        return ends;
    const QByteArray header(LogParser::headerBytes().data(),
                            qsizetype(LogParser::headerBytes().size()));
    ends.header = headLines.value(1).startsWith(header);
    // The first and last line of each piece may be cut; the ones between are whole.
    for (qsizetype i = 1; i + 1 < headLines.size() && !ends.first; ++i)
        ends.first = sampleTime(
            std::string_view(headLines.at(i).constData(), std::size_t(headLines.at(i).size())));
    const QList<QByteArray> tailLines = tail.split('\n');
    for (qsizetype i = tailLines.size() - 1; i > 0 && !ends.last; --i) {
        const QByteArray &line = tailLines.at(i);
        const bool whole = i + 1 < tailLines.size() || line.endsWith('"');
        if (whole)
            ends.last = sampleTime(std::string_view(line.constData(), std::size_t(line.size())));
    }
    return ends;
}

QString shrunkOrUnreadable(const QString &path, const QFile &file)
{
    if (file.error() != QFileDevice::NoError)
        return QCoreApplication::translate("LogReader", "「%1」を読めません。\n%2")
            .arg(path, file.errorString());
    return QCoreApplication::translate("LogReader",
                                       "「%1」は読み込みの途中で短くなりました。ほかのプログラムが"
                                       "書き換えたか、ファイルの置き場所が使えなくなった可能性が"
                                       "あります。")
        .arg(path);
}

qint64 totalSize(const QStringList &paths)
{
    qint64 total = 0;
    for (const QString &path : paths)
        total += QFileInfo(path).size();
    return total;
}

} // namespace

LogReader::Result LogReader::read(const QStringList &paths, const Progress &progress)
{
    Result result;
    LogParser parser;
    const qint64 total = totalSize(paths);
    // No sample line is shorter than this, so the columns never move while growing; pages
    // reserved but never filled cost no memory.
    result.log.reserve(std::size_t(std::min(total / kShortestLine, kMostReserved)) + 1);
    qint64 before = 0;
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            result.error = QCoreApplication::translate("LogReader", "「%1」を開けません。\n%2")
                               .arg(path, file.errorString());
            break;
        }
        // Read, not mapped: a mapped file that another program cuts short while it is read
        // kills the whole process, recording and all. Reading and parsing each count for
        // half of a file's progress.
        const qint64 size = file.size();
        QByteArray copy;
        const ReadOutcome outcome = readWhole(file, size, &copy, [&](qint64 got) {
            return !progress || progress(before + got / 2, total);
        });
        if (outcome == ReadOutcome::Cancelled) {
            result.cancelled = true;
            return result;
        }
        if (outcome == ReadOutcome::Failed) {
            result.error = shrunkOrUnreadable(path, file);
            break;
        }
        const std::string_view bytes(copy.constData(), std::size_t(copy.size()));
        const qint64 half = size / 2;
        const auto summary = parser.parseFile(bytes, result.log, [&](std::size_t done) {
            return !progress || progress(before + half + qint64(done) / 2, total);
        });
        if (parser.stopped()) {
            result.cancelled = true;
            return result;
        }
        if (summary.verdict == LogParser::Verdict::NotALog) {
            result.error = QCoreApplication::translate(
                               "LogReader", "「%1」は記録ファイルではありません。\n"
                                            "データ記録で書いた .txt ファイルを選んでください。")
                               .arg(path);
            break;
        }
        result.files.append(path);
        if (!summary.closed)
            result.truncatedFiles.append(path);
        before += size;
        if (progress && !progress(before, total)) {
            result.cancelled = true;
            return result;
        }
    }
    result.skippedCount = parser.skippedCount();
    result.skippedLines = parser.skippedLines();
    return result;
}

QStringList LogReader::followingFiles(const QString &firstFile)
{
    QStringList files;
    const QString base = basePath(firstFile);
    const FileEnds firstEnds = FileEnds::of(firstFile);
    if (!firstEnds.log)
        return files;
    std::optional<double> last = firstEnds.last;
    for (int n = 1; n <= kMaxFollowingFiles; ++n) {
        const QString next = base + QString::number(n) + QStringLiteral(".txt");
        const FileEnds ends = FileEnds::of(next);
        // A missing file or one that is no log ends the series, and so does a header: that
        // file begins a recording of its own.
        if (!ends.log || ends.header)
            break;
        // A file left behind by an earlier, longer recording under the same name does not
        // go on from where the one before it stopped.
        if (last && ends.first && !LogParser::follows(*last, *ends.first))
            break;
        files.append(next);
        if (ends.last)
            last = ends.last;
    }
    return files;
}

bool LogReader::startsRecording(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(64);
    const QByteArray header(LogParser::headerBytes().data(),
                            qsizetype(LogParser::headerBytes().size()));
    return start.startsWith(QByteArray("\"\r\n") + header) ||
           start.startsWith(QByteArray("\"\n") + header);
}

QString LogReader::report(const Result &result)
{
    QStringList parts;
    if (!result.error.isEmpty())
        parts.append(result.error);
    for (const QString &path : result.truncatedFiles)
        parts.append(QCoreApplication::translate(
                         "LogReader", "「%1」は途中で切れています "
                                      "(終わりの引用符がありません)。読めた行までを表示します。")
                         .arg(displayName(path)));
    if (result.skippedCount > 0) {
        QStringList where;
        for (const auto &skipped : result.skippedLines) {
            if (where.size() == kListedSkippedLines) {
                where.append(QStringLiteral("..."));
                break;
            }
            where.append(QCoreApplication::translate("LogReader", "%1 の %2 行目")
                             .arg(displayName(result.files.value(skipped.file)))
                             .arg(skipped.line));
        }
        parts.append(QCoreApplication::translate("LogReader",
                                                 "読めない行が %n 行あったため読み飛ばしました: %1",
                                                 nullptr, pluralCount(result.skippedCount))
                         .arg(where.join(QCoreApplication::translate("LogReader", "、"))));
    }
    return parts.join(QStringLiteral("\n\n"));
}
