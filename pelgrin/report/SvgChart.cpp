/*
 * Writes a ChartDrawing, already in drawing coordinates, as an SVG string. Polylines come first,
 * then dots, then texts, so labels paint on top. Coordinates and sizes have one decimal. Colours
 * are inserted as given, and label text and the font list are HTML-escaped. The viewBox is the
 * drawing's size, and width 100% lets it scale to its container.
 */
#include "SvgChart.h"

#include "ReportFonts.h"

namespace {

// Fixed one decimal, so 12.345 gives "12.3".
QString num(double value)
{
    return QString::number(value, 'f', 1);
}

// Start and any value outside the enum both give "start".
QString anchor(ChartDrawing::Anchor a)
{
    switch (a) {
    case ChartDrawing::Anchor::Middle:
        return QStringLiteral("middle");
    case ChartDrawing::Anchor::End:
        return QStringLiteral("end");
    case ChartDrawing::Anchor::Start:
        break;
    }
    return QStringLiteral("start");
}

} // namespace

namespace SvgChart {

// Escapes &, <, > and ", so labels and the quoted font list cannot break the markup.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString svg(const ChartDrawing &d)
{
    QString out;
    out += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\" "
                          "width=\"100%\" role=\"img\" font-family=\"%3\">\n")
               .arg(num(d.width), num(d.height), escaped(ReportFonts::css()));
    for (const auto &line : d.lines) {
        QStringList points;
        points.reserve(qsizetype(line.points.size()));
        for (const auto &[x, y] : line.points)
            points.append(num(x) + QLatin1Char(',') + num(y));
        out += QStringLiteral("<polyline fill=\"none\" stroke=\"%1\" stroke-width=\"%2\"%3 "
                              "points=\"%4\"/>\n")
                   .arg(line.color, num(line.width),
                        line.dashed ? QStringLiteral(" stroke-dasharray=\"4 3\"") : QString(),
                        points.join(QLatin1Char(' ')));
    }
    for (const auto &dot : d.dots)
        out += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                   .arg(num(dot.x), num(dot.y), num(dot.radius), dot.color);
    for (const auto &t : d.texts) {
        // Vertical labels are rotated -90 degrees about their own anchor, so y-axis titles read
        // from bottom to top.
        const QString turn =
            t.vertical ? QStringLiteral(" transform=\"rotate(-90 %1 %2)\"").arg(num(t.x), num(t.y))
                       : QString();
        out += QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"%3\" text-anchor=\"%4\" "
                              "fill=\"%5\"%6%7>%8</text>\n")
                   .arg(num(t.x), num(t.y), num(t.size), anchor(t.anchor), t.color,
                        t.bold ? QStringLiteral(" font-weight=\"bold\"") : QString(), turn,
                        escaped(t.text));
    }
    out += QStringLiteral("</svg>\n");
    return out;
}

} // namespace SvgChart
