#include "MeterFace.h"

#include "Needle.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor BezelColour(58, 58, 62);
const QColor FaceColour(252, 249, 238);
const QColor NeedleColour(200, 30, 30);
const QColor PivotColour(50, 50, 50);

constexpr double NeedleWidth = 2.5; // px at the design size
constexpr double PivotRadius = 6.0;
// Labels keep this part of the face clear of its edge, beyond the bezel.
constexpr double LabelInsetPart = 0.035;

} // namespace

MeterFace::MeterFace(const FaceFrame &frame, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_needle(new Needle(this))
{
    // The face covers every pixel, so the frames behind need no repaint when a needle moves:
    // that keeps a refresh cheap.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Larger than designed only looks empty; smaller is allowed on small screens.
    setMaximumSize(sizeHint());
    connect(m_needle, &Needle::changed, this, &MeterFace::onNeedleChanged);
}

QSize MeterFace::sizeHint() const
{
    // Logical DPI above 96 means larger fonts; the face grows with them.
    const int side = static_cast<int>(std::lround(m_frame.designSide() * logicalDpiX() / 96.0));
    return {side, side};
}

QSize MeterFace::minimumSizeHint() const
{
    return sizeHint() * 2 / 3;
}

double MeterFace::side() const
{
    return std::min(width(), height());
}

double MeterFace::scaleFactor() const
{
    return side() / m_frame.designSide();
}

QPointF MeterFace::toWidget(FacePoint facePoint) const
{
    const double s = side();
    return {(width() - s) / 2.0 + facePoint.x, (height() - s) / 2.0 + facePoint.y};
}

QRect MeterFace::needleRect() const
{
    const double s = side();
    const QPointF tip = toWidget(m_frame.toPixels(s, m_needle->X1(), m_needle->Y1()));
    const QPointF pivot = toWidget(m_frame.toPixels(s, m_needle->X2(), m_needle->Y2()));
    const double k = scaleFactor();
    const double margin = std::max(NeedleWidth * k / 2.0, PivotRadius * k) + 2.0;
    return QRectF(tip, pivot)
        .normalized()
        .adjusted(-margin, -margin, margin, margin)
        .toAlignedRect();
}

// Repainting the old and the new bounding box is cheaper than a finer region: Qt pays
// for every extra rectangle more than for the few pixels it would save.
void MeterFace::onNeedleChanged()
{
    const QRect now = needleRect();
    update(m_lastNeedleRect);
    update(now);
    m_lastNeedleRect = now;
}

void MeterFace::faceChanged()
{
    placeLabels();
    update();
}

void MeterFace::placeLabel(QLabel *label, FacePoint centre, double widthPart) const
{
    if (label == nullptr) {
        return;
    }
    // A fixed box, centred text: later texts ("-1", a longer readout) need no new layout.
    const int boxWidth =
        std::max(static_cast<int>(std::lround(side() * widthPart)), label->sizeHint().width());
    label->resize(boxWidth, label->sizeHint().height());
    const QPointF c = toWidget(centre);
    // Wide end labels ("-125") would run past the bezel on a small face: keep them inside.
    const int inset = static_cast<int>(std::lround(side() * LabelInsetPart));
    const int left = static_cast<int>(std::lround(c.x() - label->width() / 2.0));
    const int maxLeft = std::max(inset, width() - inset - label->width());
    label->move(std::clamp(left, inset, maxLeft),
                static_cast<int>(std::lround(c.y() - label->height() / 2.0)));
}

void MeterFace::placeLabelOutside(QLabel *label, double fraction, double radiusFactor) const
{
    if (label == nullptr) {
        return;
    }
    // Measure the text, not the box: the box is wider so later texts fit.
    const QSize text = label->fontMetrics().size(Qt::TextSingleLine, label->text());
    FacePoint centre =
        m_frame.outsideArc(side(), fraction, radiusFactor, text.width() / 2.0, text.height() / 2.0);
    const double inset = side() * LabelInsetPart;
    if (centre.x - text.width() / 2.0 < inset || centre.x + text.width() / 2.0 > side() - inset) {
        // No room beside the end of the scale on a small face: put the text under it.
        const FacePoint end = m_frame.onArc(side(), fraction, 1.0);
        centre = {end.x, end.y + text.height() * 0.75};
    }
    placeLabel(label, centre, 0.1);
}

void MeterFace::drawScaleArc(QPainter &painter, double side, const QPen &pen) const
{
    const double r = m_frame.radius(side);
    const FacePoint pivot = m_frame.pivot(side);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    painter.drawArc(QRectF(pivot.x - r, pivot.y - r, 2 * r, 2 * r), 0, 180 * 16);
}

void MeterFace::drawOutside(QPainter &painter, double side, double fraction, double radiusFactor,
                            const QString &text) const
{
    const QSizeF size = painter.fontMetrics().size(Qt::TextSingleLine, text);
    const FacePoint c =
        m_frame.outsideArc(side, fraction, radiusFactor, size.width() / 2.0, size.height() / 2.0);
    painter.drawText(
        QRectF(c.x - size.width(), c.y - size.height(), 2 * size.width(), 2 * size.height()),
        Qt::AlignCenter, text);
}

// A dark square bezel round a light dial, as on a panel meter.
void MeterFace::paintBezel(QPainter &painter, double side) const
{
    const double k = scaleFactor();
    painter.fillRect(QRectF(0.0, 0.0, side, side), BezelColour);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FaceColour);
    const double inset = 6.0 * k;
    painter.drawRoundedRect(QRectF(inset, inset, side - 2 * inset, side - 2 * inset), 10 * k,
                            10 * k);
}

const QPixmap &MeterFace::facePixmap()
{
    const double ratio = devicePixelRatioF();
    auto it = m_faces.find(faceKey());
    if (it != m_faces.end() && it->devicePixelRatio() == ratio &&
        it->deviceIndependentSize().toSize() == size()) {
        return *it;
    }
    QPixmap pixmap(size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // Only a widget squeezed out of square shows this beside the face.
    pixmap.fill(palette().color(QPalette::Window));
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QPointF origin = toWidget({0.0, 0.0});
        painter.translate(origin);
        painter.setFont(font());
        paintBezel(painter, side());
        paintFace(painter, side());
    }
    ++m_facePaintCount;
    return *m_faces.insert(faceKey(), pixmap);
}

void MeterFace::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Qt clips the painter to the update region, so only the damaged strip is copied.
    painter.drawPixmap(0, 0, facePixmap());

    const double s = side();
    const double k = scaleFactor();
    const QPointF tip = toWidget(m_frame.toPixels(s, m_needle->X1(), m_needle->Y1()));
    const QPointF pivot = toWidget(m_frame.toPixels(s, m_needle->X2(), m_needle->Y2()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(NeedleColour, NeedleWidth * k, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(pivot, tip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PivotColour);
    painter.drawEllipse(pivot, PivotRadius * k, PivotRadius * k);
    m_lastNeedleRect = needleRect();
}

void MeterFace::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_faces.clear();
    placeLabels();
}

void MeterFace::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        m_faces.clear();
        placeLabels();
        update();
    }
}

void MeterFace::adoptLabels(std::initializer_list<QLabel *> labels)
{
    for (QLabel *label : labels) {
        if (label != nullptr) {
            label->setParent(this);
            label->setAlignment(Qt::AlignCenter);
            label->show();
        }
    }
    placeLabels();
}
