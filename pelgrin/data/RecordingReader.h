#pragma once

#include "ColumnMapping.h"
#include "FileFormat.h"
#include "LogReader.h"
#include "RecordedLog.h"

#include <QStringList>

#include <functional>
#include <optional>

// Reads a recording from any file the program knows: our own log files (with their roll-over
// series), Battery Data Format tables (also gzip-compressed), the cyclers' text exports and
// any other delimited table through a column mapping. The format is decided by content.
// Plain file work, no user interface, so it runs on any thread.
class RecordingReader
{
public:
    struct Result
    {
        RecordedLog log;
        FileFormat::Kind format = FileFormat::Kind::Unknown;
        QStringList files;
        // How the columns were read; empty for our own logs.
        ColumnMapping mapping;
        // Everything the user should know about the read (skipped lines, a cut last line,
        // where the date came from); empty when all was clean.
        QString report;
        // Why reading failed; the log then holds what was read before, if anything.
        QString error;
        bool cancelled = false;
        // The file needs a column mapping from the user (a table no layout knows).
        bool needsMapping = false;
    };
    using Progress = LogReader::Progress;

    // `mapping` replaces the detected layout (the user's mapping for a table).
    static Result read(const QStringList &paths, const std::optional<ColumnMapping> &mapping = {},
                       const Progress &progress = {});

    // The whole file, unpacked when it is gzip-compressed; false with a reason.
    static bool readBytes(const QString &path, QByteArray *bytes, QString *reason,
                          const std::function<bool(qint64, qint64)> &progress = {});
    // The first bytes of a file (unpacked), enough to decide its format.
    static QByteArray head(const QString &path);
    static FileFormat::Detected detect(const QString &path);

    // The local date of the first day of a log whose last sample lies `lastSeconds` after
    // that day's midnight, from the file's modification time (when the last sample was
    // written): the log itself keeps only times of day.
    static std::optional<RecordedLog::CivilDate> dateFromFile(const QString &lastFile,
                                                              double lastSeconds);
};
