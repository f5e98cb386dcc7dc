/*
 * Sizes round value-axis ticks to the chart. mostTicks() turns the plot height and label font into
 * a tick budget, NiceAxis::fit() chooses the ticks, and apply() writes them to the axis.
 */
#include "ValueAxisTicks.h"

#include <QChart>
#include <QFontMetricsF>
#include <QValueAxis>

namespace ValueAxisTicks {

int mostTicks(const QChart &chart, const QValueAxis &axis)
{
    return NiceAxis::mostTicksFor(chart.plotArea().height(),
                                  QFontMetricsF(axis.labelsFont()).height());
}

void apply(QValueAxis &axis, const NiceAxis::Ticks &ticks)
{
    const QString format = QString::fromStdString(ticks.labelFormat());
    // Nothing is set unless the range, count, format or tick type differs.
    if (axis.min() == ticks.min && axis.max() == ticks.max && axis.tickCount() == ticks.count &&
        axis.labelFormat() == format && axis.tickType() == QValueAxis::TicksFixed)
        return;
    axis.setTickType(QValueAxis::TicksFixed);
    axis.setLabelFormat(format);
    axis.setRange(ticks.min, ticks.max);
    axis.setTickCount(ticks.count);
}

void fit(const QChart &chart, QValueAxis &axis, double low, double high)
{
    apply(axis, NiceAxis::fit(low, high, mostTicks(chart, axis)));
}

} // namespace ValueAxisTicks
