#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>

// What one soak run saw; it outlives the program's window so the files can be checked
// after the program has closed.
struct SoakReport
{
    struct Recording
    {
        QString base;
        // The header, then every recorded line, each starting with CR LF.
        QStringList lines;
        int fastestTurns = 0;
        int secondTurns = 0;
    };

    QList<Recording> recordings;
    QMap<QString, int> faults;
    QMap<QString, int> actions;
    // The most processor time one action took, in milliseconds, with what it set off.
    QMap<QString, std::int64_t> slowestActionMs;
    QStringList problems;
    qint64 pendingChecks = 0;
    qint64 longestPending = 0;
    std::int64_t rssStartKb = 0;
    std::int64_t rssEndKb = 0;
    std::int64_t rssPeakKb = 0;
    std::int64_t longestStallMs = 0;
    std::int64_t longestBusyStallMs = 0;
    double seconds = 0;
    bool responsive = false;
    bool closedCleanly = false;
};

// Resident memory of this process in kB, 0 when unknown.
std::int64_t residentKb();
// Processor time of the calling thread in milliseconds.
std::int64_t threadCpuMs();
