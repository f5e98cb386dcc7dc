#include "RecordedChart.h"

#include "ChartDecimation.h"

#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

// The log holds times of day without a date. A winter date keeps clear of daylight-saving
// changes in both hemispheres' usual rules for the few weeks a recording may run.
qint64 referenceMidnight()
{
    static const qint64 midnight = QDateTime(QDate(2000, 1, 3), QTime(0, 0)).toMSecsSinceEpoch();
    return midnight;
}

QDateTime clockTime(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(referenceMidnight() + qint64(seconds * 1000.0));
}

constexpr int kFewestColumns = 100;
// The narrowest view: fastest-mode samples lie milliseconds apart.
constexpr double kNarrowestSpan = 0.05;

} // namespace

RecordedChart::RecordedChart(Prompts &prompts, RecordedLog::Quantity quantity, const QString &title,
                             const QString &unit, QWidget *parent)
    : ZoomableChartView(prompts, parent), m_quantity(quantity)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->legend()->hide();
    m_series = new QLineSeries(chart);
    chart->addSeries(m_series);
    m_timeAxis = new QValueAxis(chart);
    m_clockAxis = new QDateTimeAxis(chart);
    m_clockAxis->setFormat(QStringLiteral("H:mm:ss"));
    m_clockAxis->setTickCount(7);
    m_valueAxis = new QValueAxis(chart);
    m_valueAxis->setTitleText(unit);
    chart->addAxis(m_timeAxis, Qt::AlignBottom);
    chart->addAxis(m_clockAxis, Qt::AlignBottom);
    chart->addAxis(m_valueAxis, Qt::AlignLeft);
    m_series->attachAxis(m_timeAxis);
    m_series->attachAxis(m_valueAxis);
    m_timeAxis->setVisible(false);
    // An axis is laid out only with a series on it: an empty one carries the clock axis.
    auto *clockCarrier = new QLineSeries(chart);
    chart->addSeries(clockCarrier);
    clockCarrier->attachAxis(m_clockAxis);
    clockCarrier->attachAxis(m_valueAxis);
    setChart(chart);
    setRenderHint(QPainter::Antialiasing, false);

    connect(this, &ZoomableChartView::viewRangeChanged, this, &RecordedChart::viewMoved);
    // A wider or narrower plot needs another thinning to stay exact.
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        if (m_log != nullptr && columns() != m_drawnColumns)
            redraw();
    });
}

void RecordedChart::setLog(const RecordedLog *log)
{
    m_log = log;
    m_summary = log != nullptr ? ChartSummary(log->values(m_quantity)) : ChartSummary();
    if (log == nullptr || log->empty()) {
        m_series->clear();
        return;
    }
    m_applying = true;
    setTimeAxis(m_timeAxis, log->times().front(),
                std::max(log->times().back(), log->times().front() + kNarrowestSpan),
                kNarrowestSpan);
    m_applying = false;
    m_from = range().min();
    m_to = range().max();
    m_clockAxis->setRange(clockTime(m_from), clockTime(m_to));
    redraw();
}

void RecordedChart::setTimeRange(double from, double to)
{
    if (m_log == nullptr)
        return;
    m_applying = true;
    if (from <= range().fullMin() && to >= range().fullMax())
        resetZoom();
    else
        zoomTo(from, to);
    m_applying = false;
}

int RecordedChart::columns() const
{
    return std::max(kFewestColumns, int(chart()->plotArea().width()));
}

void RecordedChart::redraw()
{
    if (m_log == nullptr)
        return;
    m_drawnColumns = columns();
    const auto points = ChartDecimation::columnPoints(m_log->times(), m_log->values(m_quantity),
                                                      m_from, m_to, m_drawnColumns, &m_summary);
    QList<QPointF> list;
    list.reserve(qsizetype(points.size()));
    double low = 0.0;
    double high = 0.0;
    for (const auto &p : points) {
        list.append(QPointF(p.x, p.y));
        low = list.size() == 1 ? p.y : std::min(low, p.y);
        high = list.size() == 1 ? p.y : std::max(high, p.y);
    }
    m_series->replace(list);
    const double room = high > low ? (high - low) * 0.05 : 1.0;
    m_valueAxis->setRange(low - room, high + room);
}

void RecordedChart::viewMoved(double from, double to)
{
    m_from = from;
    m_to = to;
    m_clockAxis->setRange(clockTime(from), clockTime(to));
    if (m_log == nullptr)
        return;
    redraw();
    if (!m_applying)
        emit timeRangeChanged(from, to);
}
