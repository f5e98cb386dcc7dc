#pragma once

#include "ChartDrawing.h"

#include <QFont>
#include <QObject>
#include <QTextObjectInterface>

#include <vector>

// Draws the report's charts where the text document has an image "chart:N": as vectors at
// the full width of the text, whatever device the document is laid out for.
class ChartObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    ChartObject(std::vector<ChartDrawing> drawings, const QFont &font, QObject *parent);

    QSizeF intrinsicSize(QTextDocument *doc, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int posInDocument,
                    const QTextFormat &format) override;

private:
    const ChartDrawing *drawing(const QTextFormat &format) const;

    std::vector<ChartDrawing> m_drawings;
    QFont m_font;
};
