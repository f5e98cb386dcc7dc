// Reading recorded logs back, in MB/s: one generated file of about a megabyte (one roll-over
// file) and a generated series of about 100 MB, the way a long fastest-mode recording
// leaves them on disk.
#include "LogParser.h"
#include "LogReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

// Target size of one file in bytes; a file stops growing only after a line reaches it, so each
// file ends slightly above this size.
constexpr qint64 kRollOver = 1000000;

// One file of about a megabyte: the first of a series carries the header.
QByteArray generatedFile(bool first, int *sample)
{
    // Every file opens with a quote and closes with a quote and CRLF; only the first file puts the
    // header after the opening quote.
    QByteArray bytes("\"");
    if (first)
        bytes += "\r\n" + QByteArray(LogParser::headerBytes().data(),
                                     qsizetype(LogParser::headerBytes().size()));
    char line[96];
    while (bytes.size() < kRollOver) {
        // The counter is shared by all files of a series, so sample numbers and times carry on
        // from one file into the next.
        const int n = (*sample)++;
        // Fastest-mode stamps with a time-of-day line now and then, as a recording has.
        const double seconds = std::fmod(30000.0 + n * 0.02, 86400.0);
        const int length =
            n % 1000 == 0
                ? std::snprintf(line, sizeof line, "\r\n%d:%02d:%02d\t%.3f\t%.3f\t%.3f\t%.2f",
                                int(seconds) / 3600, int(seconds) / 60 % 60, int(seconds) % 60,
                                1.2 + 0.001 * (n % 97), -350.0 + 0.5 * (n % 13),
                                24.0 + 0.01 * (n % 50), 0.01 * n)
                : std::snprintf(line, sizeof line, "\r\n%.2f\t%.3f\t%.3f\t%.3f\t%.2f", seconds,
                                1.2 + 0.001 * (n % 97), -350.0 + 0.5 * (n % 13),
                                24.0 + 0.01 * (n % 50), 0.01 * n);
        bytes.append(line, length);
    }
    return bytes + "\"\r\n";
}

QStringList writeSeries(const QString &folder, int files)
{
    QDir().mkpath(folder);
    QStringList paths;
    int sample = 0;
    for (int i = 0; i < files; ++i) {
        // The first file is "battery data.txt", and each later file carries its index, for example
        // "battery data1.txt".
        const QString path = folder + QStringLiteral("/battery data") +
                             (i == 0 ? QString() : QString::number(i)) + QStringLiteral(".txt");
        QFile file(path);
        // A failed open or write ends the program through qFatal, so measure never reads a partial
        // series.
        if (!file.open(QIODevice::WriteOnly) || file.write(generatedFile(i == 0, &sample)) < 0)
            qFatal("cannot write %s", qPrintable(path));
        paths.append(path);
    }
    return paths;
}

void measure(const char *what, const QStringList &paths, int rounds)
{
    qint64 bytes = 0;
    for (const QString &path : paths)
        bytes += QFileInfo(path).size();
    // Keeps the fastest round, since other load on the machine only adds time; samples holds the
    // count from the last round.
    double best = 1e300;
    std::size_t samples = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        const auto result = LogReader::read(paths);
        best = std::min(best, timer.nsecsElapsed() / 1e9);
        samples = result.log.size();
        // Any skipped line or error aborts the run, so a rate is printed only for a complete read.
        if (result.skippedCount != 0 || !result.error.isEmpty())
            qFatal("generated series did not read cleanly");
    }
    std::printf("%-24s %8.1f MB  %9zu samples  best of %d: %8.3f s  %7.1f MB/s\n", what,
                bytes / 1e6, samples, rounds, best, bytes / 1e6 / best);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QStringList one = writeSeries(dir.path() + QStringLiteral("/one"), 1);
    measure("one file", one, 20);
    // The series goes in its own folder, apart from the single file, and gets 3 rounds against 20
    // because each round reads about a hundred times as much.
    const QStringList series = writeSeries(dir.path() + QStringLiteral("/series"), 100);
    measure("series of 100 files", series, 3);
    return 0;
}
