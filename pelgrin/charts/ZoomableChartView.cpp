/*
 * Zooms and pans one value axis of a chart view through its own mouse and wheel handling. Each
 * gesture becomes a call on m_range, and applyRange() copies that range to the axis, resets its
 * tick interval and emits viewRangeChanged. Pointer positions become axis values through the plot
 * area, so zooming needs a laid-out chart. The context menu and saveImage() write the viewport as
 * PNG or SVG, asking Prompts for the file name and reporting failures through it.
 */
#include "ZoomableChartView.h"

#include "Prompts.h"

#include <QChart>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QWheelEvent>

#include <cmath>

namespace {

// A press that moves less than this is a click, not a drag.
constexpr int kDragThreshold = 4;
// One notch of an ordinary mouse wheel.
constexpr double kWheelNotch = 120.0;
constexpr int kWantedTickGaps = 5;

const char *const kSaveTitle = QT_TRANSLATE_NOOP("ZoomableChartView", "画像として保存");
const char *const kImageFilter =
    QT_TRANSLATE_NOOP("ZoomableChartView", "PNG 画像 (*.png);;SVG 画像 (*.svg)");

} // namespace

ZoomableChartView::ZoomableChartView(Prompts &prompts, QWidget *parent)
    : QChartView(parent), m_prompts(prompts)
{
    // Qt's own dragging and rubber band are off, so the press, move and release handlers below
    // alone decide what a drag does.
    setDragMode(QGraphicsView::NoDrag);
    setRubberBand(QChartView::NoRubberBand);
    setToolTip(tr("ホイール: 拡大・縮小　ドラッグ: 範囲を拡大\n"
                  "Shift+ドラッグ・中ボタンのドラッグ: 移動　ダブルクリック: 全体"));
}

ZoomableChartView::~ZoomableChartView() = default;

void ZoomableChartView::installChart(QChart *chart)
{
    // setChart() releases the old chart without deleting it. The replaced chart, such as the
    // view's initial default one, is deleted here, and the same chart set twice is kept.
    QChart *first = this->chart();
    setChart(chart);
    if (first != chart)
        delete first;
}

void ZoomableChartView::setTimeAxis(QValueAxis *axis, double fullMin, double fullMax,
                                    double minSpan)
{
    m_axis = axis;
    m_range = ChartRange(fullMin, fullMax, minSpan);
    applyRange();
}

void ZoomableChartView::setFullRange(double fullMin, double fullMax)
{
    m_range.setFull(fullMin, fullMax);
    applyRange();
}

void ZoomableChartView::zoomAt(double anchor, double factor)
{
    m_range.zoom(anchor, factor);
    applyRange();
}

void ZoomableChartView::zoomTo(double from, double to)
{
    m_range.zoomTo(from, to);
    applyRange();
}

void ZoomableChartView::panBy(double delta)
{
    m_range.pan(delta);
    applyRange();
}

void ZoomableChartView::resetZoom()
{
    m_range.reset();
    applyRange();
}

void ZoomableChartView::followData(double delta)
{
    // An unzoomed view is not moved as the data shifts.
    if (!m_range.isZoomed())
        return;
    m_range.follow(delta);
    applyRange();
}

void ZoomableChartView::applyRange()
{
    // Until setTimeAxis() there is no axis, and the range changes only inside m_range.
    if (!m_axis)
        return;
    // Moving the axis lays the chart out again: only when it really moves.
    if (m_axis->min() == m_range.min() && m_axis->max() == m_range.max())
        return;
    m_axis->setRange(m_range.min(), m_range.max());
    // Ticks at a fixed distance would vanish from a narrow view or crowd a wide one.
    if (m_axis->tickType() == QValueAxis::TicksDynamic)
        m_axis->setTickInterval(
            ChartRange::niceStep((m_range.max() - m_range.min()) / kWantedTickGaps));
    emit viewRangeChanged(m_range.min(), m_range.max());
}

double ZoomableChartView::valuePerPixel() const
{
    const QRectF plot = chart() ? chart()->plotArea() : QRectF();
    // Zero before the first layout, so a pan then moves nothing.
    if (plot.width() <= 0)
        return 0;
    return (m_range.max() - m_range.min()) / plot.width();
}

double ZoomableChartView::valueAtViewX(int x) const
{
    const QRectF plot = chart() ? chart()->plotArea() : QRectF();
    // Without a plot width, the middle of the view is used as the anchor.
    if (plot.width() <= 0)
        return m_range.valueAt(0.5);
    const double sceneX = mapToScene(QPoint(x, 0)).x();
    // The pointer is mapped to the scene and taken as a fraction of the plot's width. Example: a
    // plot 800 wide starting at 50 turns scene x 450 into 0.5.
    return m_range.valueAt((sceneX - plot.left()) / plot.width());
}

QRect ZoomableChartView::bandBetween(int x1, int x2) const
{
    const QRectF plot = chart() ? chart()->plotArea() : QRectF();
    const QPoint top = mapFromScene(plot.topLeft());
    const QPoint bottom = mapFromScene(plot.bottomRight());
    // The band always spans the plot's full height, whatever height the drag reached.
    return QRect(QPoint(std::min(x1, x2), top.y()), QPoint(std::max(x1, x2), bottom.y()));
}

void ZoomableChartView::wheelEvent(QWheelEvent *event)
{
    // Finer wheels send fractions of a notch. The factor is raised to that power, so two half
    // notches zoom as much as one whole notch.
    const double notches = event->angleDelta().y() / kWheelNotch;
    if (notches == 0 || !m_axis) {
        // Ignored, the event goes on to the parent widget.
        event->ignore();
        return;
    }
    const int x = static_cast<int>(std::lround(event->position().x()));
    zoomAt(valueAtViewX(x), std::pow(WheelStepFactor, notches));
    event->accept();
}

void ZoomableChartView::mousePressEvent(QMouseEvent *event)
{
    const bool pan =
        event->button() == Qt::MiddleButton ||
        (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::ShiftModifier));
    // Other buttons, and any press before an axis is set, keep the default handling.
    if (!m_axis || (!pan && event->button() != Qt::LeftButton)) {
        QChartView::mousePressEvent(event);
        return;
    }
    m_drag = pan ? Drag::Pan : Drag::Zoom;
    // The start point serves the band and the click threshold; the last x serves the pan deltas.
    m_dragStart = event->position().toPoint();
    m_lastX = m_dragStart.x();
    event->accept();
}

void ZoomableChartView::mouseMoveEvent(QMouseEvent *event)
{
    const int x = event->position().toPoint().x();
    if (m_drag == Drag::Pan) {
        // The data follows the pointer: dragging right shows earlier samples.
        panBy((m_lastX - x) * valuePerPixel());
        m_lastX = x;
        event->accept();
        return;
    }
    if (m_drag == Drag::Zoom) {
        // The band is made on first use as a child of the viewport and reused for later drags.
        if (!m_band)
            m_band = new QRubberBand(QRubberBand::Rectangle, viewport());
        if (std::abs(x - m_dragStart.x()) >= kDragThreshold) {
            m_band->setGeometry(bandBetween(m_dragStart.x(), x));
            m_band->show();
        }
        event->accept();
        return;
    }
    QChartView::mouseMoveEvent(event);
}

void ZoomableChartView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_drag == Drag::None) {
        QChartView::mouseReleaseEvent(event);
        return;
    }
    const Drag drag = m_drag;
    // m_drag is reset first, so no later move is taken as part of this drag.
    m_drag = Drag::None;
    if (m_band)
        m_band->hide();
    const int x = event->position().toPoint().x();
    // A release within kDragThreshold pixels of the press is a click and leaves the view as it
    // was.
    if (drag == Drag::Zoom && std::abs(x - m_dragStart.x()) >= kDragThreshold)
        zoomTo(valueAtViewX(m_dragStart.x()), valueAtViewX(x));
    event->accept();
}

void ZoomableChartView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QChartView::mouseDoubleClickEvent(event);
        return;
    }
    // Clears any drag, so the release that follows goes to QChartView and cannot zoom.
    m_drag = Drag::None;
    resetZoom();
    event->accept();
}

QMenu *ZoomableChartView::createContextMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    QAction *save = menu->addAction(tr("画像として保存..."));
    save->setObjectName(QStringLiteral("actSaveImage"));
    connect(save, &QAction::triggered, this, [this] { saveImage(); });
    // Where a right click is looked for to zoom out, as the double-click does.
    QAction *whole = menu->addAction(tr("全体を表示"));
    whole->setObjectName(QStringLiteral("actZoomReset"));
    // Disabled while not zoomed, as there is nothing to reset.
    whole->setEnabled(isZoomed());
    connect(whole, &QAction::triggered, this, [this] { resetZoom(); });
    return menu;
}

void ZoomableChartView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu(this);
    // popup() does not block; the menu deletes itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

bool ZoomableChartView::saveImage()
{
    // Starts in the last save's folder, or the home folder at first. The file name is the object
    // name, or "chart" when that is empty.
    const QString folder = m_lastImageFolder.isEmpty() ? QDir::homePath() : m_lastImageFolder;
    const QString name = objectName().isEmpty() ? QStringLiteral("chart") : objectName();
    QString fileName = m_prompts.saveFileName(this, tr(kSaveTitle),
                                              QDir(folder).filePath(name + QStringLiteral(".png")),
                                              tr(kImageFilter));
    if (fileName.isEmpty())
        return false;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".png");
    // The folder is remembered even if the save below fails.
    m_lastImageFolder = QFileInfo(fileName).absolutePath();
    QString reason;
    if (saveImageTo(fileName, &reason))
        return true;
    m_prompts.message(this,
                      tr("グラフの画像を「%1」に保存できませんでした。\n理由: %2")
                          .arg(QDir::toNativeSeparators(fileName), reason),
                      {}, Prompts::Icon::Warning);
    return false;
}

bool ZoomableChartView::saveImageTo(const QString &fileName, QString *reason)
{
    // The suffix is compared in lower case, so .PNG and .Svg are accepted. `reason` must point to
    // a string, since every failure writes to it.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const bool svg = suffix == QStringLiteral("svg");
    if (!svg && suffix != QStringLiteral("png")) {
        *reason = tr("画像は PNG (.png) か SVG (.svg) の形式で保存できます。");
        return false;
    }
    // Written aside and put in place whole, so a failed save leaves no broken picture.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    const QSize size = viewport()->size();
    if (svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setTitle(objectName());
        QPainter painter;
        if (!painter.begin(&generator)) {
            *reason = tr("SVG を作成できません。");
            // cancelWriting() discards the temporary file and leaves any existing file of that
            // name as it was.
            file.cancelWriting();
            return false;
        }
        render(&painter, QRectF(QPoint(0, 0), size), viewport()->rect());
        painter.end();
    } else {
        // At least 1x1, since a zero-sized QImage is null and cannot be painted. The image is
        // filled white because a new QImage's pixels are not initialised.
        QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        render(&painter, QRectF(image.rect()), viewport()->rect());
        painter.end();
        QImageWriter writer(&file, "png");
        if (!writer.write(image)) {
            *reason = writer.errorString();
            file.cancelWriting();
            return false;
        }
    }
    // commit() puts the finished file in place; until then the target is untouched.
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}
