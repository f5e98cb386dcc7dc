/*
 * Builds the LiveEvent records that the window and the recorder report. Each function fills a kind
 * key, a translated sentence and a JSON details object. Phase figures come from PhaseText and from
 * the Phase's own totals, and floating values in details pass through rounded().
 */
#include "LiveEvents.h"

#include "PhaseText.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// Rounds to three decimals: 1.23456 times 1000 is 1234.56, which rounds to 1235 and divides back
// to 1.235.
double rounded(double value)
{
    return std::round(value * 1000.0) / 1000.0;
}

} // namespace

namespace LiveEvents {

LiveEvent phaseEnded(const Phase &phase)
{
    LiveEvent event;
    event.kind = QStringLiteral("phase-ended");
    // The sentence shows charge with two decimals and energy with one, while details keep three
    // decimals through rounded(); end_voltage goes into details unrounded.
    event.text = QCoreApplication::translate("LiveEvents", "%1が終わりました: %2、%3 mAh、%4 mWh。")
                     .arg(PhaseText::name(phase.state), PhaseText::duration(phase.duration()))
                     .arg(phase.chargeMah(), 0, 'f', 2)
                     .arg(phase.energyMwh(), 0, 'f', 1);
    event.details = QJsonObject{
        {QStringLiteral("phase"), PhaseText::key(phase.state)},
        {QStringLiteral("duration_s"), rounded(phase.duration())},
        {QStringLiteral("charge_mah"), rounded(phase.chargeMah())},
        {QStringLiteral("energy_mwh"), rounded(phase.energyMwh())},
        {QStringLiteral("end_voltage"), phase.endVoltage()},
    };
    return event;
}

LiveEvent condition(const QString &description, const QString &valueText)
{
    LiveEvent event;
    event.kind = QStringLiteral("condition");
    event.text =
        QCoreApplication::translate("LiveEvents", "条件「%1」が成り立ちました。").arg(description);
    // The value text is appended in full-width parentheses only when one is given, so an empty
    // value leaves the sentence as it is.
    if (!valueText.isEmpty())
        event.text += QStringLiteral("（%1）").arg(valueText);
    event.details = QJsonObject{{QStringLiteral("condition"), description}};
    return event;
}

LiveEvent deviceMissing()
{
    // Device events carry no details; the third member is an empty JSON object.
    return {QStringLiteral("device-missing"),
            QCoreApplication::translate(
                "LiveEvents", "KR-7400 が応答しません。探し直しています。その間の行には最後に"
                              "測った値が記録されます。"),
            {}};
}

LiveEvent deviceBack()
{
    return {QStringLiteral("device-back"),
            QCoreApplication::translate("LiveEvents", "KR-7400 がふたたび応答しています。"),
            {}};
}

LiveEvent clockMoved(const LiveSample &sample)
{
    // The text picks its sentence by the sign and shows only the magnitude, while details keep the
    // signed value: -3600.4 gives the duration 1:00:00 in the text and moved_s -3600.4.
    const double by = std::fabs(sample.clockMoveSeconds);
    LiveEvent event;
    event.kind = QStringLiteral("clock-moved");
    event.text =
        (sample.clockMoveSeconds < 0.0
             ? QCoreApplication::translate("LiveEvents", "コンピューターの時計が %1 戻されました。")
             : QCoreApplication::translate("LiveEvents",
                                           "コンピューターの時計が %1 進められました。"))
            .arg(PhaseText::duration(by)) +
        QCoreApplication::translate(
            "LiveEvents", "記録の時刻は時計に従い、経過時間と現在の状態はそのまま続きます。");
    event.details = QJsonObject{{QStringLiteral("moved_s"), rounded(sample.clockMoveSeconds)}};
    return event;
}

LiveEvent recordingEnded(qint64 lines, bool failed)
{
    // QJsonObject stores numbers as doubles, so the line count is converted to double here.
    return {
        QStringLiteral("recording-ended"),
        failed ? QCoreApplication::translate("LiveEvents", "記録が失敗で終わりました。")
               : QCoreApplication::translate("LiveEvents", "記録を終えました。"),
        QJsonObject{{QStringLiteral("lines"), double(lines)}, {QStringLiteral("failed"), failed}}};
}

} // namespace LiveEvents
