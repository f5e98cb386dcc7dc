/*
 * Runs the battery analysis on one read recording and builds the chosen phase's curves for the
 * selected cycles. It then writes the curve rows and their dQ/dV peak rows as CSV, or prints the
 * peak table when neither output path is given. Notes about the curves, and an empty result, go to
 * standard error without changing the exit status.
 */
#include "CurvesCommand.h"

#include "CurveBuilder.h"
#include "CurveCsv.h"
#include "CurveNotes.h"
#include "LogColumns.h"
#include "ToolOutput.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CurvesCommand", text);
}

} // namespace

void CurvesCommand::print(const QString &text)
{
    ToolOutput::print(m_out, text);
}

void CurvesCommand::fail(const QString &text)
{
    ToolOutput::fail(m_err, text);
}

bool CurvesCommand::write(const QString &path, const QStringList &header,
                          const std::vector<QStringList> &rows)
{
    QString reason;
    if (CurveCsv::write(header, rows, path, &reason))
        return true;
    fail(tr("「%1」に書き出せません。%2").arg(path, reason));
    // The error text names the path with the writer's reason.
    return false;
}

int CurvesCommand::run()
{
    PhaseRules rules;
    rules.thresholdMa = m_line.thresholdMa();
    rules.minimumSeconds = m_line.minimumSeconds();
    const SampleColumns columns = LogColumns::of(m_read.log);
    const BatteryAnalysis::Result analysis = BatteryAnalysis::analyse(columns, rules);
    CurveSettings settings;
    settings.phase = m_line.curvePhase();
    settings.binVolts = m_line.binVolts();
    settings.fwhmVolts = m_line.fwhmVolts();
    // The voltage step comes from the readings themselves, and the rest threshold repeats the
    // phase threshold given on the command line.
    settings.voltageStepVolts = CurveBuilder::readingStep(columns);
    settings.restThresholdMa = rules.thresholdMa;
    const std::vector<int> cycles =
        m_line.cycleList().empty() ? CurveAnalysis::allCycles(analysis) : m_line.cycleList();
    const CurveAnalysis::Result result = CurveAnalysis::run(columns, analysis, cycles, settings);
    for (const QString &note : CurveNotes::of(result, settings))
        fail(note);
    if (result.cycles.empty())
        fail(settings.phase == CurvePhase::Charge ? tr("選んだサイクルに充電はありません。")
                                                  : tr("選んだサイクルに放電はありません。"));
    const QString &csv = m_line.target();
    const QString &peaks = m_line.peaksTarget();
    // The curve file is written before the peak file, so a failure there returns before the peaks
    // are tried.
    if (!csv.isEmpty() && !write(csv, CurveCsv::curveHeader(m_line.curveKind()),
                                 CurveCsv::curveRows(result, m_line.curveKind())))
        return 1;
    if (!peaks.isEmpty() && !write(peaks, CurveCsv::peakHeader(), CurveCsv::peakRows(result)))
        return 1;
    if (csv.isEmpty() && peaks.isEmpty()) {
        // The printed table is tab-separated, with the same header and rows as the peak CSV.
        QString text = CurveCsv::peakHeader().join(QLatin1Char('\t')) + QLatin1Char('\n');
        for (const QStringList &row : CurveCsv::peakRows(result))
            text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
        print(text);
    }
    return 0;
}
