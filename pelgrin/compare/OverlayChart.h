#pragma once

#include "ZoomableChartView.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <vector>

class QValueAxis;

// One chart of a comparison: a line per cell in the cell's own colour, named in the legend,
// zoomed along its horizontal axis and saved as PNG or SVG like every chart of the program.
class OverlayChart : public ZoomableChartView
{
    Q_OBJECT

public:
    // A cell's line, in parts that are not joined (a curve broken by a gap in the
    // recording); the legend names it once.
    struct Line
    {
        QString name;
        QColor colour;
        std::vector<std::vector<QPointF>> parts;
    };

    OverlayChart(Prompts &prompts, const QString &title, QWidget *parent = nullptr);

    void setAxisTitles(const QString &x, const QString &y);
    // Ticks only at whole numbers of the horizontal axis (at least one apart).
    void setWholeNumbersOnX(bool whole);
    // Replaces every line; the axes span them all.
    void setLines(const std::vector<Line> &lines);
    // A colour per cell, told apart also by people who confuse red and green; after the
    // first ten the colours come round again.
    static QColor colour(std::size_t index);

    QValueAxis *xAxis() const { return m_x; }
    QValueAxis *yAxis() const { return m_y; }

private:
    QValueAxis *m_x;
    QValueAxis *m_y;
};
