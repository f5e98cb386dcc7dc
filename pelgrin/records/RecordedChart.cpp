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

constexpr int kFewestColumns = 100;

} // namespace

RecordedChart::RecordedChart(RecordedLog::Quantity quantity, const QString &title,
                             const QString &unit, QWidget *parent)
    : QChartView(parent), m_quantity(quantity)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->legend()->hide();
    m_series = new QLineSeries(chart);
    chart->addSeries(m_series);
    m_timeAxis = new QDateTimeAxis(chart);
    m_timeAxis->setFormat(QStringLiteral("H:mm:ss"));
    m_timeAxis->setTickCount(7);
    m_valueAxis = new QValueAxis(chart);
    m_valueAxis->setTitleText(unit);
    chart->addAxis(m_timeAxis, Qt::AlignBottom);
    chart->addAxis(m_valueAxis, Qt::AlignLeft);
    m_series->attachAxis(m_timeAxis);
    m_series->attachAxis(m_valueAxis);
    setChart(chart);
    setRubberBand(QChartView::HorizontalRubberBand);
    setRenderHint(QPainter::Antialiasing, false);

    connect(m_timeAxis, &QDateTimeAxis::rangeChanged, this, &RecordedChart::axisRangeChanged);
    // A wider or narrower plot needs another thinning to stay exact.
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        if (m_log != nullptr && columns() != m_drawnColumns)
            redraw();
    });
}

double RecordedChart::axisValue(double seconds)
{
    return double(referenceMidnight()) + seconds * 1000.0;
}

double RecordedChart::seconds(qint64 axisValue)
{
    return double(axisValue - referenceMidnight()) / 1000.0;
}

void RecordedChart::setLog(const RecordedLog *log)
{
    m_log = log;
    if (log == nullptr || log->empty()) {
        m_series->clear();
        return;
    }
    setTimeRange(log->times().front(), log->times().back());
}

void RecordedChart::setTimeRange(double from, double to)
{
    m_from = from;
    // A range of one instant still needs a width to draw.
    m_to = std::max(to, from + 1.0);
    m_applying = true;
    m_timeAxis->setRange(QDateTime::fromMSecsSinceEpoch(qint64(axisValue(m_from))),
                         QDateTime::fromMSecsSinceEpoch(qint64(axisValue(m_to))));
    m_applying = false;
    redraw();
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
    const auto points = ChartDecimation::minMaxPerColumn(m_log->times(), m_log->values(m_quantity),
                                                         m_from, m_to, m_drawnColumns);
    QList<QPointF> list;
    list.reserve(qsizetype(points.size()));
    double low = 0.0;
    double high = 0.0;
    for (const auto &p : points) {
        list.append(QPointF(axisValue(p.x), p.y));
        low = list.size() == 1 ? p.y : std::min(low, p.y);
        high = list.size() == 1 ? p.y : std::max(high, p.y);
    }
    m_series->replace(list);
    const double room = high > low ? (high - low) * 0.05 : 1.0;
    m_valueAxis->setRange(low - room, high + room);
}

void RecordedChart::axisRangeChanged()
{
    if (m_applying || m_log == nullptr)
        return;
    const double from = seconds(m_timeAxis->min().toMSecsSinceEpoch());
    const double to = seconds(m_timeAxis->max().toMSecsSinceEpoch());
    m_from = from;
    m_to = std::max(to, from + 0.001);
    redraw();
    emit timeRangeChanged(m_from, m_to);
}
