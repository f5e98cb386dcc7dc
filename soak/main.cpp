// pelgrin_soak: runs the real program for a long time against a misbehaving simulated board,
// driving it through its own widgets, then checks that nothing recorded was lost.
//
//   pelgrin_soak [--minutes N] [--speed F] [--seed S] [--work DIR]

#include "DataLog.h"
#include "LogCheck.h"
#include "SoakDriver.h"
#include "SoakPrompts.h"
#include "SoakReport.h"
#include "StartMain.h"
#include "Watchdog.h"
#include "frmKR7400.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct Arguments
{
    SoakDriver::Options options;
    std::string work;
};

void usage()
{
    std::fprintf(stderr, "usage: pelgrin_soak [--minutes N] [--speed F] [--seed S] [--work DIR]\n");
    std::exit(2);
}

Arguments parse(int argc, char *argv[])
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            usage();
        const char *value = argv[++i];
        if (name == "--minutes")
            arguments.options.minutes = std::atof(value);
        else if (name == "--speed")
            arguments.options.speed = std::atof(value);
        else if (name == "--seed")
            arguments.options.seed = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
        else if (name == "--work")
            arguments.work = value;
        else
            usage();
    }
    if (arguments.options.minutes <= 0 || arguments.options.speed <= 0)
        usage();
    return arguments;
}

// Everything the program and the simulated board keep goes below the work folder, so a
// soak never touches the user's settings, stored EEPROM or log files.
std::string prepareWorkFolder(const Arguments &arguments)
{
    std::string work = arguments.work;
    if (work.empty()) {
        char pattern[] = "/tmp/pelgrin-soak-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("mkdtemp");
            std::exit(2);
        }
        work = pattern;
    }
    const QDir root(QString::fromStdString(work));
    for (const char *sub : {"home", "config", "data", "runtime", "logs", "expected"})
        root.mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const auto path = [&](const char *sub) {
        return root.filePath(QString::fromLatin1(sub)).toLocal8Bit();
    };
    setenv("HOME", path("home").constData(), 1);
    setenv("XDG_CONFIG_HOME", path("config").constData(), 1);
    setenv("XDG_DATA_HOME", path("data").constData(), 1);
    setenv("XDG_RUNTIME_DIR", path("runtime").constData(), 1);
    // The port lock too: a soak never takes a port from (or gives one to) a real program.
    setenv("PELGRIN_LOCK_DIR", path("runtime").constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QFile scenario(root.filePath(QStringLiteral("scenario.txt")));
    if (!scenario.open(QIODevice::WriteOnly) ||
        scenario.write(SoakDriver::normalScenario(arguments.options.speed).toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write the scenario in %s\n", work.c_str());
        std::exit(2);
    }
    setenv("RVLINK32_SCENARIO", scenario.fileName().toLocal8Bit().constData(), 1);
    return work;
}

void print(const QString &text)
{
    // Flushed at once: a leak report at exit ends the process without flushing stdio.
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

bool checkFiles(SoakReport &report)
{
    qsizetype recorded = 0;
    qsizetype inFiles = 0;
    qsizetype missing = 0;
    qsizetype duplicated = 0;
    int files = 0;
    int broken = 0;
    bool inOrder = true;
    for (const SoakReport::Recording &recording : report.recordings) {
        const LogCheck::Files read = LogCheck::read(recording.base);
        const LogCheck::Result result =
            LogCheck::compare(read, LogCheck::readExpected(recording.expectedFile), true, 0);
        recorded += result.recordedLines;
        inFiles += result.linesInFiles;
        missing += result.missing;
        duplicated += result.duplicated;
        files += read.names.size();
        broken += read.broken.size();
        inOrder = inOrder && result.inOrder;
        for (const QString &problem : result.problems)
            report.problems.append(recording.base + QStringLiteral(": ") + problem);
    }
    print(QStringLiteral("recordings:        %1 (%2 files, %3 not one complete quoted item)")
              .arg(report.recordings.size())
              .arg(files)
              .arg(broken));
    print(QStringLiteral("lines recorded:    %1").arg(recorded));
    print(QStringLiteral("lines in files:    %1 (missing %2, extra %3, in order: %4)")
              .arg(inFiles)
              .arg(missing)
              .arg(duplicated)
              .arg(inOrder ? QStringLiteral("yes") : QStringLiteral("NO")));
    return missing == 0 && duplicated == 0 && broken == 0 && inOrder;
}

// The checker itself must not pass everything: against the same files, a recording that
// lacks one line or has one twice must fail.
bool checkerCatchesFaults(const SoakReport &report)
{
    for (const SoakReport::Recording &recording : report.recordings) {
        const QList<QByteArray> lines = LogCheck::readExpected(recording.expectedFile);
        if (lines.size() < 4)
            continue;
        const LogCheck::Files files = LogCheck::read(recording.base);
        QList<QByteArray> dropped = lines;
        dropped.removeAt(2);
        QList<QByteArray> doubled = lines;
        doubled.insert(2, lines.at(2));
        return !LogCheck::compare(files, dropped, true, 0).problems.isEmpty() &&
               !LogCheck::compare(files, doubled, true, 0).problems.isEmpty();
    }
    return false;
}

// The growth per hour is the slope of the line through every sample after the warm-up.
void printMemory(const QString &heading, const MemoryTrend &trend)
{
    if (trend.size() < 2) {
        print(heading + QStringLiteral("too few samples after the warm-up"));
        return;
    }
    print(heading + QStringLiteral("%1 MB at %2 min, peak %3 MB, %4 MB at %5 min: "
                                   "growth %6 MB per hour (%7 samples)")
                        .arg(trend.firstKb() / 1024.0, 0, 'f', 1)
                        .arg(trend.firstSeconds() / 60, 0, 'f', 1)
                        .arg(trend.peakKb() / 1024.0, 0, 'f', 1)
                        .arg(trend.lastKb() / 1024.0, 0, 'f', 1)
                        .arg(trend.lastSeconds() / 60, 0, 'f', 1)
                        .arg(trend.growthKbPerHour() / 1024.0, 0, 'f', 1)
                        .arg(trend.size()));
}

void printCounts(const QString &heading, const QMap<QString, int> &counts)
{
    print(heading);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        print(QStringLiteral("  %1  %2").arg(it.value(), 7).arg(it.key()));
}

} // namespace

int main(int argc, char *argv[])
{
    Arguments arguments = parse(argc, argv);
    const std::string work = prepareWorkFolder(arguments);
    arguments.options.logFolder =
        QDir(QString::fromStdString(work)).filePath(QStringLiteral("logs"));
    arguments.options.expectedFolder =
        QDir(QString::fromStdString(work)).filePath(QStringLiteral("expected"));
    std::printf("soak: %.1f minutes, speed %g, seed %u, work folder %s\n",
                arguments.options.minutes, arguments.options.speed, arguments.options.seed,
                work.c_str());
    std::fflush(stdout);

    SoakPrompts prompts;
    SoakReport report;
    bool started = false;
    char *programArgs[] = {argv[0], nullptr};
    int programArgc = 1;
    const int exitCode = StartMain(programArgc, programArgs, prompts, [&](frmKR7400 &window) {
        started = true;
        // Both belong to the window and end with it.
        auto *watchdog = new Watchdog(std::chrono::seconds(60), std::chrono::seconds(600), &window);
        new SoakDriver(window, prompts, *watchdog, report, arguments.options);
    });

    print(QStringLiteral("---- soak results ----"));
    print(QStringLiteral("ran:               %1 min").arg(report.seconds / 60, 0, 'f', 1));
    print(QStringLiteral("program started:   %1, exit code %2")
              .arg(started ? QStringLiteral("yes") : QStringLiteral("NO"))
              .arg(exitCode));
    print(QStringLiteral("responsive at end: %1 (longest event-loop stall %2 ms of wall time, "
                         "%3 ms of the loop's processor time)")
              .arg(report.responsive ? QStringLiteral("yes") : QStringLiteral("NO"))
              .arg(report.longestStallMs)
              .arg(report.longestBusyStallMs));
    print(QStringLiteral("closed cleanly:    %1")
              .arg(report.closedCleanly ? QStringLiteral("yes") : QStringLiteral("NO")));
    const bool filesOk = checkFiles(report);
    const bool checkerOk = checkerCatchesFaults(report);
    print(QStringLiteral("checker self-test: a dropped or doubled line is caught: %1")
              .arg(checkerOk ? QStringLiteral("yes") : QStringLiteral("NO")));
    print(QStringLiteral("checks while recording: %1, most lines not yet in a file: %2 (at most "
                         "%3 allowed)")
              .arg(report.pendingChecks)
              .arg(report.longestPending)
              .arg(DataLog::FlushLines));
    printMemory(QStringLiteral("program memory:    "), report.heap);
    printMemory(QStringLiteral("process resident:  "), report.resident);
    printCounts(QStringLiteral("faults injected:"), report.faults);
    printCounts(QStringLiteral("user actions and faults:"), report.actions);
    print(QStringLiteral("most processor time one of them took (ms):"));
    for (auto it = report.slowestActionMs.cbegin(); it != report.slowestActionMs.cend(); ++it)
        print(QStringLiteral("  %1  %2").arg(it.value(), 7).arg(it.key()));
    printCounts(QStringLiteral("messages and dialogs answered (%1):").arg(prompts.total()),
                prompts.shown());
    for (const QString &problem : report.problems)
        print(QStringLiteral("PROBLEM: ") + problem);
    const bool passed = started && exitCode == 0 && report.responsive && report.closedCleanly &&
                        filesOk && checkerOk && report.problems.isEmpty();
    print(passed ? QStringLiteral("SOAK PASSED") : QStringLiteral("SOAK FAILED"));
    return passed ? 0 : 1;
}
