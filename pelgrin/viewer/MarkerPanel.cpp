/*
 * Keeps the two chart markers, the text boxes and the span statistics in step: every ChartMarkers
 * change runs markersChanged, which rewrites the boxes, recomputes statistics over the log's
 * columns and, unless a log is being restored, records the pair in use and schedules a save. Named
 * pairs live in m_content beside the current pair and are written with it to the recording's
 * marker file by a single-shot timer, flushed early by setLog and the destructor. Typed times,
 * spans and chosen pairs are handed to ChartMarkers rather than shown directly.
 */
#include "MarkerPanel.h"

#include "BatteryAnalysis.h"
#include "BdfWriter.h"
#include "ChartMarkers.h"
#include "CsvExport.h"
#include "LogColumns.h"
#include "LogSlice.h"
#include "MarkerTime.h"
#include "Prompts.h"
#include "RecordedLog.h"
#include "SpanReport.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Markers moved by a drag are written once the drag has settled.
constexpr int kSaveDelayMs = 1000;
// Two label and value pairs per summary table row; an odd count closes its last row early.
constexpr int kSummaryPairsPerRow = 2;

QString summaryHtml(const SpanStatistics &s)
{
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    const auto lines = SpanReport::summary(s);
    // With five lines, rows open at i = 0, 2 and 4 and close at i = 1, 3 and, for the odd last
    // one, at i = 4.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i % kSummaryPairsPerRow == 0)
            html += QStringLiteral("<tr>");
        // Both label and value are HTML-escaped, since the summary is shown as rich text.
        html += QStringLiteral("<td><b>%1</b>&nbsp;</td><td>%2&nbsp;&nbsp;&nbsp;</td>")
                    .arg(lines[i].first.toHtmlEscaped(), lines[i].second.toHtmlEscaped());
        if (i % kSummaryPairsPerRow == kSummaryPairsPerRow - 1 || i + 1 == lines.size())
            html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

MarkerPanel::MarkerPanel(Prompts &prompts, ChartMarkers &markers, QWidget *parent)
    : QWidget(parent), m_prompts(prompts), m_markers(markers)
{
    setObjectName(QStringLiteral("pnlMarkers"));
    // Single-shot and restarted on each change, so a burst of edits, such as a drag, is written
    // once, kSaveDelayMs after the last.
    m_saveTimer = new QTimer(this);
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(kSaveDelayMs);
    connect(m_saveTimer, &QTimer::timeout, this, &MarkerPanel::saveNow);
    buildUi();
    // Connected only after buildUi, since markersChanged writes into the boxes and labels; the
    // call then fills them for the markers as they stand.
    connect(&m_markers, &ChartMarkers::changed, this, &MarkerPanel::markersChanged);
    markersChanged();
}

MarkerPanel::~MarkerPanel()
{
    // Writes a pending change that the timer would otherwise lose with the panel.
    saveNow();
}

void MarkerPanel::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    auto *times = new QHBoxLayout;
    m_txtA = new QLineEdit(this);
    m_txtA->setObjectName(QStringLiteral("txtMarkerA"));
    m_txtB = new QLineEdit(this);
    m_txtB->setObjectName(QStringLiteral("txtMarkerB"));
    m_txtSpan = new QLineEdit(this);
    m_txtSpan->setObjectName(QStringLiteral("txtMarkerSpan"));
    const QString timeTip = tr("時刻は記録の表示どおり (9:05:07、1日後 0:00:05) か、最初の"
                               "サンプルからの秒数で入力し、Enter で確定します。");
    m_txtA->setToolTip(timeTip);
    m_txtB->setToolTip(timeTip);
    m_txtSpan->setToolTip(tr("B を A からこの時間の所に置きます (h:mm:ss、m:ss または秒数)。"));
    m_cmdShow = new QPushButton(tr("マーカー間を表示"), this);
    m_cmdShow->setObjectName(QStringLiteral("cmdMarkersShow"));
    m_cmdClear = new QPushButton(tr("マーカーを消す"), this);
    m_cmdClear->setObjectName(QStringLiteral("cmdMarkersClear"));
    m_cmdExport = new QPushButton(tr("マーカー間を書き出す..."), this);
    m_cmdExport->setObjectName(QStringLiteral("cmdMarkersExport"));
    times->addWidget(new QLabel(tr("マーカー A"), this));
    times->addWidget(m_txtA, 1);
    times->addWidget(new QLabel(tr("B"), this));
    times->addWidget(m_txtB, 1);
    times->addWidget(new QLabel(tr("Δt"), this));
    times->addWidget(m_txtSpan, 1);
    times->addWidget(m_cmdShow);
    times->addWidget(m_cmdClear);
    times->addWidget(m_cmdExport);
    layout->addLayout(times);

    auto *pairs = new QHBoxLayout;
    m_cboPairs = new QComboBox(this);
    m_cboPairs->setObjectName(QStringLiteral("cboMarkerPairs"));
    m_cboPairs->setEditable(true);
    // Typing a name never adds it to the list; pairs are added only by cmdSavePair_Click.
    m_cboPairs->setInsertPolicy(QComboBox::NoInsert);
    m_cboPairs->setMinimumContentsLength(16);
    m_cboPairs->setToolTip(tr("名前を入力して「組を保存」で今のマーカーを保存し、"
                              "一覧から選ぶと戻ります。"));
    m_cmdSavePair = new QPushButton(tr("組を保存"), this);
    m_cmdSavePair->setObjectName(QStringLiteral("cmdMarkerPairSave"));
    m_cmdDeletePair = new QPushButton(tr("組を削除"), this);
    m_cmdDeletePair->setObjectName(QStringLiteral("cmdMarkerPairDelete"));
    pairs->addWidget(new QLabel(tr("名前付きの組"), this));
    pairs->addWidget(m_cboPairs);
    pairs->addWidget(m_cmdSavePair);
    pairs->addWidget(m_cmdDeletePair);
    pairs->addWidget(new QLabel(tr("グラフをクリックしてマーカーを置き、線をドラッグして"
                                   "動かします (Shift で二つ一緒に、← → で一サンプルずつ)。"),
                                this),
                     1);
    layout->addLayout(pairs);

    m_lblSummary = new QLabel(this);
    m_lblSummary->setObjectName(QStringLiteral("lblMarkerSummary"));
    m_lblSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_lblSummary);
    m_tblStats = new QTableWidget(this);
    m_tblStats->setObjectName(QStringLiteral("tblMarkerStats"));
    m_tblStats->setColumnCount(int(SpanReport::quantityHeaders().size()));
    m_tblStats->setHorizontalHeaderLabels(SpanReport::quantityHeaders());
    m_tblStats->verticalHeader()->hide();
    m_tblStats->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tblStats->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tblStats->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    layout->addWidget(m_tblStats);
    m_lblWarning = new QLabel(this);
    m_lblWarning->setObjectName(QStringLiteral("lblMarkerWarning"));
    m_lblWarning->setStyleSheet(QStringLiteral("color: #b00000"));
    m_lblWarning->setWordWrap(true);
    layout->addWidget(m_lblWarning);
    layout->addStretch(1);

    connect(m_txtA, &QLineEdit::returnPressed, this, [this] { typeMarker(0, m_txtA->text()); });
    connect(m_txtB, &QLineEdit::returnPressed, this, [this] { typeMarker(1, m_txtB->text()); });
    connect(m_txtSpan, &QLineEdit::returnPressed, this, [this] { typeSpan(m_txtSpan->text()); });
    connect(m_cmdShow, &QPushButton::clicked, this, [this] {
        if (m_markers.bothPlaced())
            emit rangeChosen(m_markers.from(), m_markers.to());
    });
    connect(m_cmdClear, &QPushButton::clicked, &m_markers, &ChartMarkers::clear);
    connect(m_cmdExport, &QPushButton::clicked, this, &MarkerPanel::cmdExportSpan_Click);
    connect(m_cmdSavePair, &QPushButton::clicked, this, &MarkerPanel::cmdSavePair_Click);
    connect(m_cmdDeletePair, &QPushButton::clicked, this, &MarkerPanel::cmdDeletePair_Click);
    // activated fires on the user's choice, including choosing the same entry again, and not on
    // fillPairs's own changes.
    connect(m_cboPairs, &QComboBox::activated, this,
            [this](int index) { choosePair(m_cboPairs->itemText(index)); });
}

void MarkerPanel::setLog(const RecordedLog *log, const QString &path)
{
    // Writes any pending change to the old recording's file before m_path points elsewhere.
    saveNow();
    m_log = log;
    m_bridged.clear();
    m_path = path;
    m_content = {};
    // While restoring, markersChanged neither overwrites m_content.current nor schedules a save,
    // so setting the log and its stored pair does not rewrite the file just read.
    m_restoring = true;
    m_markers.setLog(log);
    if (log != nullptr && !path.isEmpty()) {
        QString reason;
        // A file that fails to load leaves m_content empty and is reported; the recording still
        // opens.
        if (const auto content = MarkerFile::load(MarkerFile::pathFor(path), &reason))
            m_content = *content;
        else
            m_prompts.message(
                this,
                tr("マーカーのファイル「%1」を読めません。マーカーなしで開きます。\n%2")
                    .arg(MarkerFile::pathFor(path), reason),
                {}, Prompts::Icon::Warning);
        if (m_content.current)
            m_markers.setPair(m_content.current->from, m_content.current->to);
    }
    m_restoring = false;
    // Drops a change left from a log without a path, which saveNow leaves flagged without writing.
    m_dirty = false;
    fillPairs();
    // Runs again outside the restore so the boxes, statistics and buttons match the new log.
    markersChanged();
}

void MarkerPanel::setBridgedSamples(std::vector<std::size_t> bridged)
{
    m_bridged = std::move(bridged);
    // Recomputes at once, since the bridged samples change the counter charge of the span.
    markersChanged();
}

void MarkerPanel::markersChanged()
{
    const auto a = m_markers.a();
    const auto b = m_markers.b();
    m_txtA->setText(a ? MarkerTime::format(*a) : QString());
    m_txtB->setText(b ? MarkerTime::format(*b) : QString());
    // The span is shown as an absolute duration, so B before A still reads positive: A at 120 s
    // and B at 90 s give 30 s.
    m_txtSpan->setText(a && b ? MarkerTime::formatSpan(std::fabs(*b - *a)) : QString());
    m_statistics.reset();
    // Statistics are computed only with a non-empty log and both markers placed.
    if (m_log != nullptr && !m_log->empty() && a && b)
        m_statistics = SpanStatistics::between(LogColumns::of(*m_log), m_markers.from(),
                                               m_markers.to(), {}, m_bridged);
    showReadout();
    const bool haveLog = m_log != nullptr && !m_log->empty();
    for (QWidget *w : {static_cast<QWidget *>(m_txtA), static_cast<QWidget *>(m_txtB),
                       static_cast<QWidget *>(m_txtSpan), static_cast<QWidget *>(m_cboPairs)})
        w->setEnabled(haveLog);
    m_cmdShow->setEnabled(m_statistics.has_value());
    // Export also needs at least one sample between the markers; showing and saving a pair need
    // only statistics.
    m_cmdExport->setEnabled(m_statistics && m_statistics->samples > 0);
    m_cmdSavePair->setEnabled(m_statistics.has_value());
    m_cmdClear->setEnabled(a || b);
    // While restoring, or without a log, only the display is updated and m_content stays as
    // loaded.
    if (m_restoring || m_log == nullptr)
        return;
    const std::optional<MarkerFile::Pair> current =
        a && b ? std::optional(MarkerFile::Pair{{}, *a, *b}) : std::nullopt;
    // Comparing with the stored pair means showing the same markers again schedules no write;
    // clearing a marker makes current nullopt, which is saved too.
    if (current != m_content.current) {
        m_content.current = current;
        scheduleSave();
    }
}

void MarkerPanel::showReadout()
{
    m_lblWarning->clear();
    if (!m_statistics) {
        // Without a log the summary is blank; with one it tells how to place the markers.
        m_lblSummary->setText(m_log == nullptr || m_log->empty()
                                  ? QString()
                                  : tr("グラフをクリックしてマーカー A と B を置くと、"
                                       "その間の統計を表示します。"));
        m_tblStats->setRowCount(0);
        return;
    }
    m_lblSummary->setText(summaryHtml(*m_statistics));
    const auto rows = SpanReport::quantityRows(*m_statistics, m_log->hasTemperature());
    m_tblStats->setRowCount(int(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            auto *item = new QTableWidgetItem(rows[r].at(c));
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_tblStats->setItem(int(r), int(c), item);
        }
    m_lblWarning->setText(SpanReport::gapWarning(*m_statistics));
    // Every row in view: the table is short, and a scrolled one hides the temperature.
    m_tblStats->resizeRowsToContents();
    // Header, frame on both sides and every row give the exact height, fixed so the layout cannot
    // squeeze the table into scrolling.
    int height = m_tblStats->horizontalHeader()->sizeHint().height() + 2 * m_tblStats->frameWidth();
    for (int r = 0; r < m_tblStats->rowCount(); ++r)
        height += m_tblStats->rowHeight(r);
    m_tblStats->setFixedHeight(height);
}

QString MarkerPanel::readoutText() const
{
    // Relies on m_log being set whenever statistics exist, as markersChanged computes them only
    // with a log.
    return m_statistics ? SpanReport::text(*m_statistics, m_log->hasTemperature()) : QString();
}

void MarkerPanel::showProblem(const QString &text)
{
    m_lblWarning->setText(text);
}

bool MarkerPanel::typeMarker(int which, const QString &text)
{
    if (m_log == nullptr || m_log->empty())
        return false;
    // Times are parsed against the first sample's time, from which plain second counts are
    // measured.
    const auto seconds = MarkerTime::parse(text, m_log->times().front());
    // Unreadable text leaves the markers unchanged and returns false with the problem shown.
    if (!seconds) {
        showProblem(tr("「%1」を時刻として読めません。9:05:07、1日後 0:00:05 または"
                       "最初のサンプルからの秒数で入力してください。")
                        .arg(text));
        return false;
    }
    m_markers.setMarker(which, *seconds);
    return true;
}

bool MarkerPanel::typeSpan(const QString &text)
{
    if (m_log == nullptr || m_log->empty())
        return false;
    const auto span = MarkerTime::parseSpan(text);
    if (!span) {
        showProblem(tr("「%1」を時間として読めません。1:30:00、90:00 または 5400 のように"
                       "入力してください。")
                        .arg(text));
        return false;
    }
    // B goes after A by the span; A stays where it is, or starts at the recording's start.
    const double a = m_markers.a().value_or(m_log->times().front());
    // E.g. A at 300 s and a span of 90 s give the pair 300 and 390 s.
    m_markers.setPair(a, a + *span);
    return true;
}

void MarkerPanel::fillPairs()
{
    // The typed name is kept across clear(), which would otherwise empty the edit text.
    const QString typed = m_cboPairs->currentText();
    m_cboPairs->clear();
    for (const MarkerFile::Pair &pair : m_content.named)
        m_cboPairs->addItem(pair.name);
    m_cboPairs->setEditText(typed);
    m_cmdDeletePair->setEnabled(!m_content.named.empty());
}

void MarkerPanel::cmdSavePair_Click()
{
    const QString name = m_cboPairs->currentText().trimmed();
    // Saves only with both markers placed and a log; a blank name is reported rather than stored.
    if (!m_markers.bothPlaced() || m_log == nullptr)
        return;
    if (name.isEmpty()) {
        showProblem(tr("組の名前を入力してください。"));
        return;
    }
    const MarkerFile::Pair pair{name, *m_markers.a(), *m_markers.b()};
    auto &named = m_content.named;
    const auto same = std::find_if(named.begin(), named.end(),
                                   [&](const MarkerFile::Pair &p) { return p.name == name; });
    // A name already in the list is overwritten in place, keeping its position, so saving the same
    // name twice leaves one entry.
    if (same != named.end())
        *same = pair;
    else
        named.push_back(pair);
    fillPairs();
    // fillPairs restores the untrimmed text typed; the trimmed name is set so the box shows what
    // was stored.
    m_cboPairs->setEditText(name);
    scheduleSave();
}

void MarkerPanel::cmdDeletePair_Click()
{
    const QString name = m_cboPairs->currentText().trimmed();
    auto &named = m_content.named;
    // remove_if then erase drops every pair of that name; an unknown name changes nothing and
    // schedules no save.
    const auto gone = std::remove_if(named.begin(), named.end(),
                                     [&](const MarkerFile::Pair &p) { return p.name == name; });
    if (gone == named.end())
        return;
    named.erase(gone, named.end());
    // Emptied before fillPairs so that the deleted name is not put back in the box.
    m_cboPairs->setEditText(QString());
    fillPairs();
    scheduleSave();
}

void MarkerPanel::choosePair(const QString &name)
{
    for (const MarkerFile::Pair &pair : m_content.named)
        if (pair.name == name) {
            // Only the first pair of the name is used; an unknown name leaves the markers as they
            // are.
            m_markers.setPair(pair.from, pair.to);
            return;
        }
}

void MarkerPanel::scheduleSave()
{
    m_dirty = true;
    m_saveTimer->start();
}

void MarkerPanel::saveNow()
{
    m_saveTimer->stop();
    // Without a path, as for a log set without one, nothing is written and the change stays
    // flagged.
    if (!m_dirty || m_path.isEmpty())
        return;
    // Cleared before writing, so a failed save is shown but not tried again until the next change.
    m_dirty = false;
    QString reason;
    if (!MarkerFile::save(MarkerFile::pathFor(m_path), m_content, &reason))
        showProblem(
            tr("マーカーを「%1」に保存できません: %2").arg(MarkerFile::pathFor(m_path), reason));
}

void MarkerPanel::cmdExportSpan_Click()
{
    if (!m_statistics || m_statistics->samples == 0 || m_log == nullptr)
        return;
    // The suggested name is the first file's base name plus a suffix, in that file's folder.
    const QFileInfo first(m_path);
    const QString path = m_prompts.saveFileName(
        this, tr("マーカー間を書き出す"),
        first.absoluteDir().filePath(first.completeBaseName() + tr("_マーカー間.csv")),
        tr("CSV ファイル (*.csv);;Battery Data Format (*.bdf.csv *.bdf *.bdf.gz)"));
    if (path.isEmpty())
        return;
    // Only the samples between the markers are written, from a slice taken of the shown log.
    const RecordedLog slice = LogSlice::between(*m_log, m_markers.from(), m_markers.to());
    const QString lower = path.toLower();
    QString reason;
    // The format follows the chosen name's ending, in any letter case: data.BDF.GZ is Battery Data
    // Format, any other ending CSV.
    const bool bdf = lower.endsWith(QLatin1String(".bdf.csv")) ||
                     lower.endsWith(QLatin1String(".bdf")) ||
                     lower.endsWith(QLatin1String(".bdf.gz"));
    const bool written =
        bdf ? BdfWriter::write(slice, BatteryAnalysis::analyse(LogColumns::of(slice)), path,
                               &reason)
            : CsvExport::write(slice, path, &reason);
    if (!written)
        m_prompts.message(this, tr("「%1」に書き出せません。\n%2").arg(path, reason), {},
                          Prompts::Icon::Critical);
}
