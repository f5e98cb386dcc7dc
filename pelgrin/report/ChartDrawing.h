#pragma once

#include <QString>

#include <utility>
#include <vector>

// A chart laid out as lines, dots and texts in a box of its own units (about points), for a
// writer that only draws them: the SVG of the HTML report and the painter of the PDF.
struct ChartDrawing
{
    struct Line
    {
        std::vector<std::pair<double, double>> points;
        QString color;
        double width = 1.0;
        bool dashed = false;
    };
    struct Dot
    {
        double x = 0.0;
        double y = 0.0;
        double radius = 2.0;
        QString color;
    };
    enum class Anchor
    {
        Start,
        Middle,
        End
    };
    struct Text
    {
        double x = 0.0;
        double y = 0.0; // the baseline
        QString text;
        double size = 8.0;
        Anchor anchor = Anchor::Start;
        bool vertical = false; // turned a quarter to the left, reading upwards
        bool bold = false;
        QString color = QStringLiteral("#000000");
    };

    double width = 0.0;
    double height = 0.0;
    std::vector<Line> lines;
    std::vector<Dot> dots;
    std::vector<Text> texts;
};
