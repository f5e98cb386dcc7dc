#pragma once

#include "ChartDrawing.h"
#include "ReportChart.h"

#include <vector>

// Lays a report chart out: frame, round ticks and grid, the series scaled into the plot
// area, axis titles and a legend. Plain arithmetic; text widths are estimated, so the layout
// leaves room for any font.
class ChartLayout
{
public:
    static constexpr double Width = 500.0;
    static constexpr double Height = 230.0;

    struct Axis
    {
        double min = 0.0;
        double max = 1.0;
        double step = 1.0;
        int decimals = 0;
        std::vector<double> ticks;
    };

    static ChartDrawing draw(const ReportChart &chart);
    // Round ticks for [low, high], at most `most` of them; `whole`: steps of 1 at the least.
    static Axis axis(double low, double high, int most, bool whole = false);
    static QString label(double value, int decimals);
};
