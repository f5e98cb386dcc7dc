/*
 * Writes analysis curves and peaks as CSV text. The header and row functions build lists of text
 * fields with a fixed precision for each column, and write joins them with commas and CR LF. Rows
 * start with the same cycle and phase fields that both headers begin with, so each header matches
 * its rows as long as they are built with the same Kind.
 */
#include "CurveCsv.h"

#include <QSaveFile>

namespace {

// QString::number ignores the locale, so the decimal separator is always '.'.
QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

QString CurveCsv::phaseName(CurvePhase phase)
{
    return phase == CurvePhase::Charge ? QStringLiteral("charge") : QStringLiteral("discharge");
}

QStringList CurveCsv::curveHeader(Kind kind)
{
    const QStringList start{QStringLiteral("Cycle / 1"), QStringLiteral("Phase")};
    switch (kind) {
    case Kind::VoltageCapacity:
        return start + QStringList{QStringLiteral("Segment / 1"), QStringLiteral("Capacity / mAh"),
                                   QStringLiteral("Voltage / V")};
    case Kind::IncrementalCapacity:
        return start + QStringList{QStringLiteral("Voltage / V"), QStringLiteral("dQ/dV / mAh/V")};
    case Kind::DifferentialVoltage:
        return start +
               QStringList{QStringLiteral("Capacity / mAh"), QStringLiteral("dV/dQ / mV/mAh")};
    }
    return start;
}

QStringList CurveCsv::peakHeader()
{
    return {QStringLiteral("Cycle / 1"),      QStringLiteral("Phase"),
            QStringLiteral("Peak / 1"),       QStringLiteral("Centre / V"),
            QStringLiteral("Height / mAh/V"), QStringLiteral("Area / mAh"),
            QStringLiteral("Width / V")};
}

std::vector<QStringList> CurveCsv::curveRows(const CurveAnalysis::Result &result, Kind kind)
{
    std::vector<QStringList> rows;
    for (const CurveAnalysis::CycleCurves &cycle : result.cycles) {
        const QStringList start{QString::number(cycle.curve.cycle), phaseName(cycle.curve.phase)};
        if (kind == Kind::VoltageCapacity) {
            // Segments are numbered from 1. Each point of the second segment of cycle 3, for
            // example, becomes "3,charge,2,…".
            for (std::size_t s = 0; s < cycle.curve.segments.size(); ++s)
                for (const CurvePoint &point : cycle.curve.segments[s])
                    rows.push_back(start + QStringList{QString::number(s + 1),
                                                       number(point.capacityMah, 3),
                                                       number(point.voltage, 4)});
            // Voltage-capacity rows are complete here; the density branch below is only for the
            // other two kinds.
            continue;
        }
        const bool dqdv = kind == Kind::IncrementalCapacity;
        // dQ/dV has voltage as x (4 decimals), and dV/dQ has capacity as x (3 decimals). y uses 6
        // significant digits because densities span many magnitudes.
        const DensityCurve &curve = dqdv ? cycle.dqdv : cycle.dvdq;
        // Stops at the shorter of x and y, so mismatched lengths drop the extra points.
        for (std::size_t i = 0; i < curve.x.size() && i < curve.y.size(); ++i)
            rows.push_back(start + QStringList{number(curve.x[i], dqdv ? 4 : 3),
                                               QString::number(curve.y[i], 'g', 6)});
    }
    return rows;
}

std::vector<QStringList> CurveCsv::peakRows(const CurveAnalysis::Result &result)
{
    std::vector<QStringList> rows;
    for (const CurveAnalysis::CycleCurves &cycle : result.cycles)
        for (const CurvePeak &peak : cycle.peaks)
            rows.push_back({QString::number(cycle.curve.cycle), phaseName(cycle.curve.phase),
                            QString::number(peak.track), number(peak.centre, 4),
                            QString::number(peak.height, 'f', 1), number(peak.area, 2),
                            number(peak.width, 4)});
    return rows;
}

bool CurveCsv::write(const QStringList &header, const std::vector<QStringList> &rows,
                     const QString &path, QString *reason)
{
    // The whole file is built in memory. QSaveFile writes to a temporary file and replaces `path`
    // only on commit, so a failure leaves any existing file as it was.
    QString text = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const QStringList &row : rows)
        text += row.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    // A short write counts as a failure, like a failed open or commit, and the reason comes from
    // the file's error string.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (reason != nullptr)
            *reason = file.errorString();
        return false;
    }
    return true;
}
