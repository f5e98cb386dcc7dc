/*
 * Reads one recording spread over one or more files into a single log, finds the roll-over files
 * that follow a first file, and turns a read's outcome into text for the user. read feeds every
 * file's bytes to one LogParser, so the parser's skipped-line count and list cover the whole
 * series. Progress is given as bytes done across all files against their summed sizes. Reading
 * stops at the first file that cannot be opened or is not a log, keeping what earlier files gave,
 * and returns at once when the progress callback asks to stop. report builds its text from the
 * Result that read fills.
 */
#include "LogReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// Files of one roll-over are about a megabyte; a series is not longer than this.
constexpr int kMaxFollowingFiles = 100000;
// At most this many skipped lines are named in the report; any more are shown as "...".
constexpr int kListedSkippedLines = 10;
// CR LF, a one-digit stamp, TAB, "0.000" three times and "0.00", with TABs.
constexpr qint64 kShortestLine = 27;
// Beyond this (several gigabytes of log) the columns grow as they fill.
constexpr qint64 kMostReserved = 40000000;

QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString basePath(const QString &firstFile)
{
    // A ".txt" ending in any case is stripped, so "run.TXT" gives "run" and its followers are
    // looked for as "run1.txt", "run2.txt"; a name without that ending is used as it stands.
    return firstFile.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ? firstFile.chopped(4)
                                                                          : firstFile;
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
    // The summed size is both the progress denominator and the basis for reservation; for example,
    // 2,700,000 bytes divided by 27 bytes per line reserves room for 100,001 samples.
    const qint64 total = totalSize(paths);
    // No sample line is shorter than this, so the columns never move while growing; pages
    // reserved but never filled cost no memory.
    result.log.reserve(std::size_t(std::min(total / kShortestLine, kMostReserved)) + 1);
    // Bytes of the files already parsed; these offset the current file's own progress.
    qint64 before = 0;
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            result.error = QCoreApplication::translate("LogReader", "「%1」を開けません。\n%2")
                               .arg(path, file.errorString());
            // A file that cannot be opened ends the series, and the files and samples read before
            // it stay in the result.
            break;
        }
        // Mapping spares a copy of files that can be large; a pipe or odd file is read.
        QByteArray copy;
        const qint64 size = file.size();
        // An empty file is not mapped and reads as empty. copy must live until parsing ends,
        // because bytes may view its contents.
        const uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
        if (mapped == nullptr)
            copy = file.readAll();
        const std::string_view bytes =
            mapped != nullptr
                ? std::string_view(reinterpret_cast<const char *>(mapped), std::size_t(size))
                : std::string_view(copy.constData(), std::size_t(copy.size()));
        // done counts bytes of this file only, so before is added to it. With no progress function
        // the callback always continues; a false return stops the parser, and stopped() then
        // reports it.
        const auto summary = parser.parseFile(bytes, result.log, [&](std::size_t done) {
            return !progress || progress(before + qint64(done), total);
        });
        if (parser.stopped()) {
            // The return skips the code that copies the skipped-line count and list, so those
            // fields are not filled in on a cancel.
            result.cancelled = true;
            return result;
        }
        // A file the parser judges not to be a log is not added to files, and the series ends
        // there.
        if (summary.verdict == LogParser::Verdict::NotALog) {
            result.error = QCoreApplication::translate(
                               "LogReader", "「%1」は記録ファイルではありません。\n"
                                            "データ記録で書いた .txt ファイルを選んでください。")
                               .arg(path);
            break;
        }
        // files holds only the files parsed as logs, in reading order; report uses each skipped
        // line's file field as an index into it.
        result.files.append(path);
        if (!summary.closed)
            result.truncatedFiles.append(path);
        before += qint64(bytes.size());
        // Progress is reported once more at the end of each file, and a false return here cancels
        // before the next file is opened.
        if (progress && !progress(before, total)) {
            result.cancelled = true;
            return result;
        }
    }
    result.skippedCount = parser.skippedCount();
    result.skippedLines = parser.skippedLines();
    return result;
}

QStringList LogReader::followingFiles(const QString &firstFile, const LastModified &lastModified)
{
    QStringList files;
    const QString base = basePath(firstFile);
    std::optional<QDateTime> previous = lastModified(firstFile);
    // Follower n is taken only while it exists and was modified no earlier than the one before it.
    // For example, from run.txt the loop takes run1.txt, then run2.txt, and so on, until a missing
    // name or an older timestamp ends the list. The first file itself is never in the list, and if
    // its own time is unavailable the list is empty.
    for (int n = 1; previous && n <= kMaxFollowingFiles; ++n) {
        const QString next = base + QString::number(n) + QStringLiteral(".txt");
        const std::optional<QDateTime> modified = lastModified(next);
        if (!modified || *modified < *previous)
            break;
        files.append(next);
        previous = modified;
    }
    return files;
}

QStringList LogReader::followingFiles(const QString &firstFile)
{
    // Anything that is not a regular file, including a directory of that name, counts as absent.
    return followingFiles(firstFile, [](const QString &path) -> std::optional<QDateTime> {
        const QFileInfo info(path);
        if (!info.isFile())
            return std::nullopt;
        return info.lastModified();
    });
}

bool LogReader::startsRecording(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(64);
    const QByteArray header(LogParser::headerBytes().data(),
                            qsizetype(LogParser::headerBytes().size()));
    // Only the first 64 bytes are read. The file must start with a quote and a line break, either
    // CR LF or LF, followed by the parser's header bytes.
    return start.startsWith(QByteArray("\"\r\n") + header) ||
           start.startsWith(QByteArray("\"\n") + header);
}

QString LogReader::report(const Result &result)
{
    // Sections are the error, one note per cut-off file and the skipped-line summary, joined with
    // blank lines; a Result with none of these gives an empty string.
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
            // Once ten places are listed, "..." is added and the listing stops, while skippedCount
            // still gives the full number.
            if (where.size() == kListedSkippedLines) {
                where.append(QStringLiteral("..."));
                break;
            }
            where.append(QCoreApplication::translate("LogReader", "%1 の %2 行目")
                             .arg(displayName(result.files.value(skipped.file)))
                             .arg(skipped.line));
        }
        parts.append(QCoreApplication::translate("LogReader",
                                                 "読めない行が %1 行あったため読み飛ばしました: %2")
                         .arg(result.skippedCount)
                         .arg(where.join(QCoreApplication::translate("LogReader", "、"))));
    }
    return parts.join(QStringLiteral("\n\n"));
}
