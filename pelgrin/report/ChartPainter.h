#pragma once

#include "ChartDrawing.h"

#include <QFont>
#include <QRectF>

class QPainter;

// Draws a laid-out chart with a painter, as vectors and text in the given face: into the
// PDF's pages and the report preview alike.
namespace ChartPainter {

void paint(QPainter &painter, const ChartDrawing &drawing, const QRectF &target, const QFont &font);

} // namespace ChartPainter
