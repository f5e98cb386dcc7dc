#pragma once

#include "LogParser.h"
#include "RecordedLog.h"

#include <QStringList>

#include <functional>

// Reads a recording from its log files: the first file and, after a roll-over, the numbered
// files that follow it (base1.txt, base2.txt, ...). Plain file work, no user interface, so
// it runs on any thread.
class LogReader
{
public:
    struct Result
    {
        RecordedLog log;
        QStringList files; // the files read, in order
        std::int64_t skippedCount = 0;
        std::vector<LogParser::SkippedLine> skippedLines; // the first ones, with numbers
        QStringList truncatedFiles;                       // ended before the closing quote
        // Why reading stopped before the last file; the files before it are kept.
        QString error;
        bool cancelled = false;
    };

    // Work done, counted in bytes (reading and parsing a file count half its size each),
    // and the bytes in all files; returning false cancels.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    static Result read(const QStringList &paths, const Progress &progress = {});

    // The numbered files that continue the recording `firstFile` begins (base1.txt,
    // base2.txt, ...), decided by names and contents alone, since copying does not keep
    // modification times: the series ends before a missing file, a file that is no log and
    // a file that begins with the header (a recording of its own), and before a file whose
    // first line does not follow the last line of the file before it in time (left behind
    // by an earlier, longer recording under the same name).
    static QStringList followingFiles(const QString &firstFile);
    // True when the file begins with the opening quote and the header: the first file of a
    // recording, which numbered files may follow.
    static bool startsRecording(const QString &path);

    // What the user should know about a read: the error, cut files and skipped lines.
    // Empty when everything was read cleanly.
    static QString report(const Result &result);
};
