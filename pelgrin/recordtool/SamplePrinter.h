#pragma once

#include "RecordOptions.h"

#include <QString>
#include <QStringList>

#include <cstdio>

// --print: each sample line of the log file, again on standard output as CSV (with a header
// line) or as one JSON object a line. The numbers are the log file's own texts, so what a
// pipe reads is exactly what the file holds.
class SamplePrinter
{
public:
    static const QStringList &columnNames();

    SamplePrinter(RecordOptions::Print format, std::FILE *stream = stdout);

    // A sample line as the recorder made it: CR LF, the stamp and four values, TAB apart.
    // Nothing more is written once the stream has failed (a reader that went away).
    void print(const QString &logLine);
    // The stream refused a write: its reader closed the pipe (`| head`), or the disk is full.
    bool failed() const { return m_failed; }
    // The text print() writes for one line, without the CSV header.
    static QString formatted(RecordOptions::Print format, const QString &logLine);

private:
    RecordOptions::Print m_format;
    std::FILE *m_stream;
    bool m_headerWritten = false;
    bool m_failed = false;
};
