#pragma once

#include "CurveAnalysis.h"
#include "DataCommandLine.h"
#include "RecordingReader.h"

#include <cstdio>
#include <vector>

// pelgrin-data curves: the chosen cycles' curves of one phase and their dQ/dV peaks, written
// as CSV files or the peak table printed; what was left out or changed is said on standard
// error.
class CurvesCommand
{
public:
    CurvesCommand(const DataCommandLine &line, const RecordingReader::Result &read, std::FILE *out,
                  std::FILE *err)
        : m_line(line), m_read(read), m_out(out), m_err(err)
    {
    }

    // 0 when done, 1 when a file could not be written.
    int run();

private:
    bool write(const QString &path, const QStringList &header,
               const std::vector<QStringList> &rows);
    void print(const QString &text);
    void fail(const QString &text);

    const DataCommandLine &m_line;
    const RecordingReader::Result &m_read;
    std::FILE *m_out;
    std::FILE *m_err;
};
