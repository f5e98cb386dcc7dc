#pragma once

#include <QString>

#include <utility>
#include <vector>

// A chart of a report as plain numbers: a few series against one x axis, each series on the
// left or the right value axis. The points are already thinned to what a page can show; a
// series is drawn as separate lines where a recording broke.
struct ReportChart
{
    struct Series
    {
        QString name;
        QString color; // "#rrggbb"
        bool rightAxis = false;
        bool markers = false; // a dot at every point (one point per cycle)
        // Each part is one unbroken line of (x, y) points.
        std::vector<std::vector<std::pair<double, double>>> parts;
    };

    QString title;
    QString xTitle;
    QString leftTitle;
    QString rightTitle;  // empty: no right axis
    bool wholeX = false; // the x axis counts (cycles): ticks on whole numbers only
    std::vector<Series> series;
    // Shown in the chart's place when it has no points.
    QString emptyText;

    bool empty() const
    {
        for (const Series &s : series)
            for (const auto &part : s.parts)
                if (!part.empty())
                    return false;
        return true;
    }
};
