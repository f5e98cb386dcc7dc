#include "SpanReport.h"

#include "MarkerTime.h"

#include <QCoreApplication>

#include <array>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("SpanReport", text);
}

struct QuantityLook
{
    const char *name;
    const char *unit;
    int decimals;
};

const std::array<QuantityLook, 3> kLooks{{
    {QT_TRANSLATE_NOOP("SpanReport", "電圧"), "V", 4},
    {QT_TRANSLATE_NOOP("SpanReport", "電流"), "mA", 2},
    {QT_TRANSLATE_NOOP("SpanReport", "周囲温度"), QT_TRANSLATE_NOOP("SpanReport", "℃"), 2},
}};

QString number(double value, int decimals)
{
    // A zero that rounding left negative reads "0".
    QString text = QString::number(value, 'f', decimals);
    if (text.startsWith(QLatin1Char('-')) &&
        text.mid(1).remove(QLatin1Char('0')) == QStringLiteral("."))
        text.remove(0, 1);
    return text;
}

QStringList row(const QuantityLook &look, const SpanStatistics::Quantity &q)
{
    const int d = look.decimals;
    return {tr(look.name) + QStringLiteral(" (") + tr(look.unit) + QLatin1Char(')'),
            number(q.atFrom, d),
            number(q.atTo, d),
            number(q.difference, d),
            number(q.mean, d),
            number(q.min, d),
            number(q.max, d),
            number(q.peakToPeak, d),
            number(q.standardDeviation, d)};
}

QString stepText(const std::optional<SpanStatistics::CurrentStep> &step)
{
    if (!step)
        return QCoreApplication::translate("SpanReport", "電流の段差なし");
    return QCoreApplication::translate("SpanReport", "%1 mΩ (ΔV %2 V / ΔI %3 mA)")
        .arg(number(step->milliohm, 1), number(step->deltaVolts, 4), number(step->deltaMa, 1));
}

QString sideBySide(double counter, double integral, const char *unit)
{
    return QCoreApplication::translate("SpanReport", "カウンタ %1 %3 / 電流の積分 %2 %3")
        .arg(number(counter, 3), number(integral, 3), QLatin1String(unit));
}

} // namespace

namespace SpanReport {

QStringList quantityHeaders()
{
    return {tr("量"),   tr("始点"), tr("終点"),         tr("差"),      tr("平均"),
            tr("最小"), tr("最大"), tr("ピークピーク"), tr("標準偏差")};
}

std::vector<QStringList> quantityRows(const SpanStatistics &s, bool withTemperature)
{
    std::vector<QStringList> rows{row(kLooks[0], s.voltage), row(kLooks[1], s.current)};
    if (withTemperature)
        rows.push_back(row(kLooks[2], s.temperature));
    return rows;
}

std::vector<std::pair<QString, QString>> summary(const SpanStatistics &s)
{
    std::vector<std::pair<QString, QString>> lines{
        {tr("区間"), tr("%1 ～ %2").arg(MarkerTime::format(s.from), MarkerTime::format(s.to))},
        {tr("Δt"), MarkerTime::formatSpan(s.seconds) +
                       tr(" (%1 秒)").arg(QString::number(s.seconds, 'f', 3))},
        {tr("サンプル数"), QString::number(qulonglong(s.samples))},
        {tr("充電 (入)"), sideBySide(s.counterInMah, s.integralInMah, "mAh")},
        {tr("放電 (出)"), sideBySide(s.counterOutMah, s.integralOutMah, "mAh")},
        {tr("電力量"),
         tr("入 %1 mWh / 出 %2 mWh").arg(number(s.energyInMwh, 3), number(s.energyOutMwh, 3))},
        {tr("始点の ΔV/ΔI"), stepText(s.stepAtFrom)},
        {tr("終点の ΔV/ΔI"), stepText(s.stepAtTo)},
    };
    return lines;
}

QString gapWarning(const SpanStatistics &s)
{
    if (!s.covered)
        return tr("マーカーの間に記録がありません。");
    if (s.gaps.empty())
        return {};
    return QCoreApplication::translate("SpanReport",
                                       "マーカーの間に記録の中断が %n か所あります "
                                       "(記録のある時間 %1)。中断をまたいで積分はしていません。",
                                       nullptr, int(s.gaps.size()))
        .arg(MarkerTime::formatSpan(s.recordedSeconds));
}

QString text(const SpanStatistics &s, bool withTemperature)
{
    QString out;
    for (const auto &[label, value] : summary(s))
        out += label + QStringLiteral(": ") + value + QLatin1Char('\n');
    std::vector<QStringList> table{quantityHeaders()};
    for (QStringList &r : quantityRows(s, withTemperature))
        table.push_back(std::move(r));
    std::vector<qsizetype> widths(table.front().size(), 0);
    for (const QStringList &r : table)
        for (qsizetype c = 0; c < r.size(); ++c)
            widths[std::size_t(c)] = std::max(widths[std::size_t(c)], r.at(c).size());
    for (const QStringList &r : table) {
        QString line;
        for (qsizetype c = 0; c < r.size(); ++c)
            line += c == 0 ? r.at(c).leftJustified(widths[0])
                           : QStringLiteral("  ") + r.at(c).rightJustified(widths[std::size_t(c)]);
        out += line + QLatin1Char('\n');
    }
    if (const QString warning = gapWarning(s); !warning.isEmpty())
        out += warning + QLatin1Char('\n');
    return out;
}

} // namespace SpanReport
