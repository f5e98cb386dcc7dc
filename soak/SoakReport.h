#pragma once

#include "MemoryTrend.h"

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
        // The header, then every recorded line, each starting with CR LF, as the log files
        // hold them (Shift_JIS). They are kept in this file, not in memory, so the soak's
        // memory figures are the program's.
        QString expectedFile;
        qsizetype lines = 0; // sample lines, the header not counted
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
    // Both sampled every ten seconds after the warm-up. The live heap is what the program
    // holds allocated (the soak itself holds only counters); the resident memory of the
    // process also counts memory freed but kept by the allocator, under the sanitizers its
    // quarantine of freed blocks.
    MemoryTrend heap;
    MemoryTrend resident;
    std::int64_t longestStallMs = 0;
    std::int64_t longestBusyStallMs = 0;
    double seconds = 0;
    bool responsive = false;
    bool closedCleanly = false;
};

// Resident memory of this process in kB, 0 when unknown.
std::int64_t residentKb();
// Memory allocated and not yet freed, in kB, as the allocator in use (the sanitizer's or the C
// library's) counts it.
std::int64_t liveHeapKb();
// Processor time of the calling thread in milliseconds.
std::int64_t threadCpuMs();
