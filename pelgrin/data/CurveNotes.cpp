/*
 * Builds the user-facing notes for a curve result. It sums tails, rests and gaps over all chosen
 * cycles and adds a sentence only for what actually happened, so an unchanged result yields an
 * empty list. Counts go through translate's plural argument.
 */
#include "CurveNotes.h"

#include "PluralCount.h"

#include <QCoreApplication>

namespace {

// Passing `n` lets translate choose the plural form that replaces %n.
QString tr(const char *text, const char *comment = nullptr, int n = -1)
{
    return QCoreApplication::translate("CurveNotes", text, comment, n);
}

QString cycleList(const std::vector<int> &cycles)
{
    QStringList numbers;
    for (const int cycle : cycles)
        numbers.append(QString::number(cycle));
    return numbers.join(QStringLiteral(", "));
}

} // namespace

QStringList CurveNotes::of(const CurveAnalysis::Result &result, const CurveSettings &settings)
{
    QStringList notes;
    // Shows the requested width, the voltage step and the width actually used, all in mV with up
    // to 4 significant digits.
    if (result.binWidened)
        notes.append(tr("ビン幅 %1 mV は電圧の読みの刻み %2 mV の 2 倍より狭いため、%3 mV "
                        "にしました。")
                         .arg(settings.binVolts * 1000.0, 0, 'g', 4)
                         .arg(settings.voltageStepVolts * 1000.0, 0, 'g', 4)
                         .arg(result.binVolts * 1000.0, 0, 'g', 4));
    double tailMah = 0.0;
    int tails = 0;
    std::size_t rests = 0;
    int gaps = 0;
    for (const CurveAnalysis::CycleCurves &cycle : result.cycles) {
        tailMah += cycle.curve.cvTailMah;
        // A cycle counts as having a tail only when its removed constant-voltage charge is
        // non-zero.
        tails += cycle.curve.cvTailMah != 0.0 ? 1 : 0;
        rests += cycle.curve.restSamples;
        gaps += cycle.curve.gaps;
    }
    if (tails > 0)
        notes.append(tr("%n サイクルの定電圧の部分 (計 %1 mAh) を除きました。", nullptr, tails)
                         .arg(tailMah, 0, 'f', 2));
    if (rests > 0)
        notes.append(tr("相の途中の休止 %n サンプルを除きました。", nullptr, pluralCount(rests)));
    if (gaps > 0)
        notes.append(tr("記録の中断 %n 箇所で曲線を切りました (つなぎません)。", nullptr, gaps));
    if (!result.missing.empty())
        notes.append(
            tr("サイクル %1 は記録にないか、この相がありません。").arg(cycleList(result.missing)));
    return notes;
}
