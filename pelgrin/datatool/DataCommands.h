#pragma once

#include "DataCommandLine.h"
#include "RecordingReader.h"
#include "ReportCommand.h"

#include <cstdio>

// What pelgrin-data does for a parsed command line: reads the files into the one recording
// model and prints, converts or analyses it. Exit status 0 when done, 1 when a file could not
// be read or written.
class DataCommands
{
public:
    static constexpr int FileExitCode = 1;

    DataCommands(const DataCommandLine &line, std::FILE *out, std::FILE *err)
        : m_line(line), m_out(out), m_err(err)
    {
    }

    // The writer `report` uses for PDF files; none, with the reason it could not be loaded.
    void setPdfWriter(ReportCommand::PdfWriter writer, const QString &missingReason);

    int run();

private:
    bool load();
    int info();
    int convert();
    int cycles();
    int report();
    int stats();
    void print(const QString &text);
    void fail(const QString &text);

    const DataCommandLine &m_line;
    std::FILE *m_out;
    std::FILE *m_err;
    RecordingReader::Result m_read;
    ReportCommand::PdfWriter m_pdf;
    QString m_pdfMissing;
};
