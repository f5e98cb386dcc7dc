#pragma once

#include "NiceAxis.h"

class QChart;
class QValueAxis;

// Round ticks on a chart's vertical value axis: NiceAxis does the arithmetic, this puts the
// result on the axis.
namespace ValueAxisTicks {

// The most ticks that fit the height of the chart's plot area with the axis's label font.
int mostTicks(const QChart &chart, const QValueAxis &axis);

// Sets the axis to the ticks. An axis that already shows them is left alone: moving an axis
// lays the whole chart out again.
void apply(QValueAxis &axis, const NiceAxis::Ticks &ticks);

// Round ticks for [low, high] as many as the chart's height takes, put on the axis.
void fit(const QChart &chart, QValueAxis &axis, double low, double high);

} // namespace ValueAxisTicks
