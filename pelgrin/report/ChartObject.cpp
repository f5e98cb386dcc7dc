/*
 * Acts as the text document's handler for image objects: each call finds the drawing whose
 * chartReference matches the image's name, then reports its size or paints it with ChartPainter.
 */
#include "ChartObject.h"

#include "ChartPainter.h"
#include "HtmlReportWriter.h"

#include <QTextDocument>
#include <QTextImageFormat>

ChartObject::ChartObject(std::vector<ChartDrawing> drawings, const QFont &font, QObject *parent)
    : QObject(parent), m_drawings(std::move(drawings)), m_font(font)
{
}

const ChartDrawing *ChartObject::drawing(const QTextFormat &format) const
{
    const QString name = format.toImageFormat().name();
    for (std::size_t i = 0; i < m_drawings.size(); ++i)
        if (name == HtmlReportWriter::chartReference(i))
            return &m_drawings[i];
    // For an unknown name, intrinsicSize returns an empty size and drawObject paints nothing.
    return nullptr;
}

QSizeF ChartObject::intrinsicSize(QTextDocument *doc, int, const QTextFormat &format)
{
    const ChartDrawing *d = drawing(format);
    if (d == nullptr || d->width <= 0.0)
        return {};
    // The text's width less a little, so the chart never wraps onto a line of its own.
    const double width =
        (doc->pageSize().width() > 0 ? doc->pageSize().width() : doc->textWidth()) -
        2.0 * doc->documentMargin();
    // Height keeps the drawing's proportion: a 500 by 230 drawing at width 490 is 225.4 high.
    const double w = std::max(1.0, width * 0.98);
    return {w, w * d->height / d->width};
}

void ChartObject::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int,
                             const QTextFormat &format)
{
    if (const ChartDrawing *d = drawing(format))
        ChartPainter::paint(*painter, *d, rect, m_font);
}
