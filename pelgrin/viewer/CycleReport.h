#pragma once

#include "BatteryAnalysis.h"

#include <QString>
#include <QStringList>

#include <vector>

// The cycle table as text: one row per cycle followed by the rows of its phases, in the
// columns the viewer shows and the CSV file holds. Plain text work on Qt Core.
class CycleReport
{
public:
    struct Row
    {
        bool isCycle = true;
        int cycle = 0;         // from 1
        std::size_t phase = 0; // index into the analysis's phases, for phase rows
        double from = 0.0;     // seconds, as the recording counts them
        double to = 0.0;
        QStringList cells; // one per column
    };

    // The columns of headers() and of every row's cells, in order.
    enum Column
    {
        Name,
        Start,
        End,
        Length,
        ChargedMah,
        ChargedMwh,
        DischargedMah,
        DischargedMwh,
        Coulombic,
        EnergyEfficiency,
        Capacity,
        StartVoltage,
        EndVoltage,
        MeanVoltage,
        MinVoltage,
        MaxVoltage,
        MeanCurrent,
        MinTemperature,
        MaxTemperature,
        Resistance,
        ChargeIntegralMah,
        DischargeIntegralMah,
        Partial,
        Notes,
        ColumnCount
    };

    static QStringList headers();
    static std::vector<Row> rows(const BatteryAnalysis::Result &analysis);
    static QString stateName(PhaseState state);

    // UTF-8 with a byte order mark and CR LF, like the sample export; written whole or not at
    // all. False with a reason when it could not be written.
    static bool writeCsv(const std::vector<Row> &rows, const QString &path, QString *reason);

    // "9:05:07", or "1日後 0:00:05" for a time days after the first midnight.
    static QString timeOfDay(double seconds);
    // "1:05:07", or "2日 1:05:07".
    static QString duration(double seconds);

private:
    static QStringList stepNotes(int bridged, int fullScale, int clockChanges);
    static Row cycleRow(const Cycle &cycle);
    static Row phaseRow(const BatteryAnalysis::Result &analysis, std::size_t index, int cycle);
};
