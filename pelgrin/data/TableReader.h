#pragma once

#include "ColumnMapping.h"
#include "RecordedLog.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// Reads a delimited text table into a recording by a column mapping. Works on the bytes
// (numbers never pass through strings), so a cycler's export of hundreds of megabytes reads
// at disk speed. A value that cannot be read, time running backwards, a cycle number that is
// no whole number or a voltage no cell has is an error naming the file and the line; only a
// last line cut short is dropped with a warning.
class TableReader
{
    Q_DECLARE_TR_FUNCTIONS(TableReader)

public:
    struct Result
    {
        RecordedLog log;
        QString error; // the reading failed: `log` is empty
        QStringList warnings;
        bool cancelled = false;
    };
    // Bytes done so far; returning false cancels.
    using Progress = std::function<bool(std::size_t done)>;
    static constexpr std::size_t ProgressStep = 1 << 20;

    // `startClock`: the local clock time (seconds since 1970 of the local calendar) of time
    // 0 for a table without a clock column whose header tells it.
    static Result read(std::string_view bytes, const ColumnMapping &mapping,
                       const QString &fileName, const Progress &progress = {},
                       std::optional<double> startClock = std::nullopt);

    // The fields of a line (from 1), decoded as UTF-8 or else Latin-1; empty past the end.
    static QStringList fields(std::string_view bytes, int line, char delimiter);
    // The first `count` lines from `firstLine` (from 1), split into fields, for a preview.
    static std::vector<QStringList> rows(std::string_view bytes, int firstLine, int count,
                                         char delimiter);
    // The line (from 1) at `offset`, counting from the start of `bytes`.
    static std::string_view line(std::string_view bytes, int line);

    // Splits one line at `delimiter`; a field in double quotes may hold the delimiter.
    static void split(std::string_view line, char delimiter, std::vector<std::string_view> *out);
    static QString decode(std::string_view bytes);
};
