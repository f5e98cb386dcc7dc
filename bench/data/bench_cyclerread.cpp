// Reading a cycler's CSV export of about 100 MB (Arbin columns, written here), beside
// pandas' read_csv (C engine) on the same file in the same run. Prints MB/s; never passes
// or fails on timing.
//
//   build/dev/bin/bench_cyclerread [megabytes] [python]
#include "RecordingReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

// Each reader's figure is the best of three runs; the same count goes to the pandas script through
// %1.
constexpr int kRounds = 3;

// A charge and discharge at 2 A, one sample a second, until the file is big enough.
bool writeArbin(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::string out = "Data_Point,Test_Time(s),Date_Time,Step_Time(s),Step_Index,Cycle_Index,"
                      "Current(A),Voltage(V),Charge_Capacity(Ah),Discharge_Capacity(Ah),"
                      "Charge_Energy(Wh),Discharge_Energy(Wh),Aux_Temperature_1(C)\r\n";
    double charged = 0.0, discharged = 0.0;
    qint64 written = 0;
    char line[256];
    // The written count grows only when a chunk reaches the file, so the file can exceed the
    // requested size by up to about a megabyte.
    for (long n = 1; written < bytes; ++n) {
        const long t = n - 1;
        // For example, t 0 to 3599 gives phase 0 (charge) and 3600 to 7199 gives phase 1
        // (discharge); Cycle_Index below is 1 + t / 7200.
        const long phase = t / 3600 % 2; // an hour of charge, an hour of discharge
        const double amps = phase == 0 ? 2.0 : -2.0;
        (phase == 0 ? charged : discharged) += 2.0 / 3600.0;
        // Ramps 0.4 mV a second within each hour: up to about 5.04 V on charge and down to about
        // 2.16 V on discharge.
        const double volts = 3.6 + (phase == 0 ? 0.0004 : -0.0004) * double(t % 3600);
        // The clock time wraps each day, and the day of the month cycles through 1 to 28.
        const long s = t % 86400;
        const int len = std::snprintf(
            line, sizeof line,
            "%ld,%ld.0012,2026-03-%02ld %02ld:%02ld:%02ld,%ld.0012,%ld,%ld,%.6f,%.6f,%.9f,%.9f,"
            "%.9f,%.9f,%.2f\r\n",
            n, t, 1 + t / 86400 % 28, s / 3600, s / 60 % 60, s % 60, t % 3600, 1 + phase,
            1 + t / 7200, amps, volts, charged, discharged, charged * 3.7, discharged * 3.7,
            25.0 + double(t % 600) / 1000.0);
        out.append(line, std::size_t(len));
        // Lines are gathered into writes of about one MiB rather than one write per line.
        if (out.size() > (1 << 20)) {
            written += file.write(out.data(), qint64(out.size()));
            out.clear();
        }
    }
    written += file.write(out.data(), qint64(out.size()));
    return file.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A first argument that is not a number reads as 0, which writes only the header line.
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100;
    const QString python =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/usr/bin/python3");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench_CH1.csv"));
    if (!writeArbin(path, megabytes * 1000 * 1000)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    // The rate uses the file's real size, not the requested one, because of the overshoot.
    const double mb = double(QFile(path).size()) / 1e6;

    double best = 1e9;
    std::size_t samples = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const auto result = RecordingReader::read({path});
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        if (!result.error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(result.error));
            return 1;
        }
        samples = result.log.size();
        best = std::min(best, seconds);
    }
    std::printf("file: %.1f MB, %zu samples (Arbin CSV)\n", mb, samples);
    std::printf("pelgrin (RecordingReader): %.3f s, %.1f MB/s\n", best, mb / best);

    QProcess pandas;
    // The script runs read_csv on the path given as sys.argv[1] and prints the best time, the row
    // count and the pandas version, separated by spaces.
    pandas.start(python, {QStringLiteral("-c"),
                          QStringLiteral("import sys, time, pandas\n"
                                         "best = 1e9\n"
                                         "for _ in range(%1):\n"
                                         "    t = time.perf_counter()\n"
                                         "    frame = pandas.read_csv(sys.argv[1], engine='c')\n"
                                         "    best = min(best, time.perf_counter() - t)\n"
                                         "print(best, len(frame), pandas.__version__)\n")
                              .arg(kRounds),
                          path});
    // Waits up to ten minutes. A missing Python or pandas still ends with status 0, after printing
    // its error.
    if (!pandas.waitForFinished(600000) || pandas.exitCode() != 0) {
        std::printf("pandas read_csv: not available (%s)\n",
                    qPrintable(QString::fromLocal8Bit(pandas.readAllStandardError()).trimmed()));
        return 0;
    }
    const QList<QByteArray> words = pandas.readAllStandardOutput().trimmed().split(' ');
    const double pandasSeconds = words.value(0).toDouble();
    std::printf("pandas %s read_csv (C engine): %.3f s, %.1f MB/s, %s rows\n",
                words.value(2).constData(), pandasSeconds, mb / pandasSeconds,
                words.value(1).constData());
    // Above 1 means RecordingReader read the file faster than pandas.
    std::printf("ratio: %.2f times pandas\n", pandasSeconds / best);
    return 0;
}
