#pragma once

#include "CurveAnalysis.h"

#include <QString>
#include <QStringList>

#include <vector>

// The curves and the peak table as CSV files: UTF-8, one header line, CR LF. The labels are
// fixed and name their units ("Voltage / V"), as the Battery Data Format's do, so a script
// reads the file the same whatever language the program speaks.
class CurveCsv
{
public:
    enum class Kind
    {
        VoltageCapacity,     // V against Q
        IncrementalCapacity, // dQ/dV against V
        DifferentialVoltage  // dV/dQ against Q
    };

    static QStringList curveHeader(Kind kind);
    static QStringList peakHeader();
    // One row per point of every chosen cycle's curve.
    static std::vector<QStringList> curveRows(const CurveAnalysis::Result &result, Kind kind);
    // One row per peak, by cycle and then by voltage.
    static std::vector<QStringList> peakRows(const CurveAnalysis::Result &result);
    static QString phaseName(CurvePhase phase);

    static bool write(const QStringList &header, const std::vector<QStringList> &rows,
                      const QString &path, QString *reason);
};
