#include "CalibrationEvidence.h"

#include "NumberFormat.h"

#include <QCoreApplication>

namespace {

QString fixed(double value, int decimals)
{
    return QString::fromStdString(FormatNumber(value, decimals));
}

// "3 カウント (1.875 mA)"
QString countsAndMilliamps(double counts, int countDecimals, float senseResistance)
{
    return QCoreApplication::translate("CalibrationEvidence", "%1 カウント (%2 mA)")
        .arg(fixed(counts, countDecimals),
             fixed(OffsetMath::CountsToMilliamps(counts, senseResistance), 3));
}

} // namespace

QString CalibrationEvidence::text() const
{
    const QString oldText =
        oldOffset ? countsAndMilliamps(*oldOffset, 0, senseResistance)
                  : QCoreApplication::translate("CalibrationEvidence", "読み取れませんでした");
    QString result =
        QCoreApplication::translate("CalibrationEvidence", "オフセットの校正が終わりました。\n\n"
                                                           "校正前のオフセット: %1\n"
                                                           "校正後のオフセット: %2\n\n"
                                                           "%3 回の測定値 (オフセット 0 で測定):\n"
                                                           "平均: %4\n"
                                                           "標準偏差: %5\n"
                                                           "最小: %6\n"
                                                           "最大: %7")
            .arg(oldText, countsAndMilliamps(newOffset, 0, senseResistance),
                 QString::number(OffsetMath::SampleCount),
                 countsAndMilliamps(samples.mean, 2, senseResistance),
                 countsAndMilliamps(samples.standardDeviation, 2, senseResistance),
                 countsAndMilliamps(samples.minimum, 0, senseResistance),
                 countsAndMilliamps(samples.maximum, 0, senseResistance));
    if (spreadTooLarge())
        result += QCoreApplication::translate(
            "CalibrationEvidence",
            "\n\n測定値のばらつきが大きいため、校正中にセンス抵抗に電流が流れていた可能性が"
            "あります。電流が流れていないことを確認して、もう一度校正してください。");
    return result;
}
