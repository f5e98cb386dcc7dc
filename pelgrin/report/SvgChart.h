#pragma once

#include "ChartDrawing.h"

#include <QString>

// A laid-out chart as an SVG element for an HTML page: scales with the page's width, texts in
// the report's faces, every character escaped.
namespace SvgChart {

QString svg(const ChartDrawing &drawing);
QString escaped(const QString &text);

} // namespace SvgChart
