/*
 * Compares recordings held in m_cells, the one list every view is rebuilt from: each add, remove
 * or rename ends in cellsChanged, which refills the table, redraws the capacity, voltage and dQ/dV
 * charts and hands the summaries to the matching panel. Table items carry their cell's index, so
 * sorting never loses the link back to m_cells, and a cell's colour is OverlayChart::colour of
 * that index in both the table swatch and every chart. A name edited in the table comes back
 * through tableItemChanged, queued to renameCell.
 */
#include "CompareWindow.h"

#include "CellLoader.h"
#include "ComparisonTable.h"
#include "CurveAnalysis.h"
#include "LogColumns.h"
#include "MatchingPanel.h"
#include "OverlayChart.h"
#include "Prompts.h"
#include "ReportDialog.h"
#include "ReportSections.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Index of the item's cell in m_cells, set on every item of its row.
constexpr int CellRole = Qt::UserRole;
// The number a column sorts by; columns without a number leave it unset.
constexpr int ValueRole = Qt::UserRole + 1;

// Sorts by the number behind the text; empty cells last.
class NumberItem : public QTableWidgetItem
{
public:
    using QTableWidgetItem::QTableWidgetItem;
    // An unset value counts as greater than any set one: 3.2 against an empty cell gives true, the
    // reverse gives false, two empty cells give false.
    bool operator<(const QTableWidgetItem &other) const override
    {
        const QVariant mine = data(ValueRole);
        const QVariant theirs = other.data(ValueRole);
        if (!mine.isValid() || !theirs.isValid())
            return mine.isValid();
        return mine.toDouble() < theirs.toDouble();
    }
};

// A 12 by 12 square of the cell's chart colour, shown beside its name in the table.
QIcon swatch(const QColor &colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

// cellsChanged with no cells yet draws empty charts and disables the buttons that need a cell.
CompareWindow::CompareWindow(Prompts &prompts, const QString &folder, QWidget *parent)
    : QWidget(parent, Qt::Window), m_prompts(prompts), m_folder(folder)
{
    setObjectName(QStringLiteral("CompareWindow"));
    setWindowTitle(tr("記録を比較"));
    setAcceptDrops(true);
    buildUi();
    cellsChanged();
}

void CompareWindow::buildUi()
{
    m_cmdAdd = new QPushButton(tr("記録を追加..."), this);
    m_cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    m_cmdRemove = new QPushButton(tr("選んだセルを外す"), this);
    m_cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    m_cmdExportTable = new QPushButton(tr("表を CSV に書き出す..."), this);
    m_cmdExportTable->setObjectName(QStringLiteral("cmdExportTable"));
    m_cmdReport = new QPushButton(tr("報告書を作成..."), this);
    m_cmdReport->setObjectName(QStringLiteral("cmdReport"));
    m_cmdReport->setToolTip(
        tr("選んだセル (選んでいなければ最初のセル) の記録の報告書に、この比較の表を加えます。"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdAdd);
    buttons->addWidget(m_cmdRemove);
    buttons->addWidget(m_cmdExportTable);
    buttons->addWidget(m_cmdReport);
    buttons->addStretch(1);
    buttons->addWidget(new QLabel(tr("ファイルをここにドロップしても追加できます。"), this));

    m_table = new QTableWidget(0, ComparisonTable::ColumnCount, this);
    m_table->setObjectName(QStringLiteral("tblCells"));
    m_table->setHorizontalHeaderLabels(ComparisonTable::headers());
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Editing can start anywhere, but fillTable makes every column except the name read-only.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_table->verticalHeader()->hide();
    // In the order added until the user sorts by a column.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setToolTip(
        tr("セルの名前はダブルクリックで変えられます。見出しをクリックすると並べ替えます。"));

    auto *matchingBox = new QGroupBox(tr("組み合わせ"), this);
    matchingBox->setMinimumWidth(360);
    m_matching = new MatchingPanel(m_prompts, matchingBox);
    auto *matchingLayout = new QVBoxLayout(matchingBox);
    matchingLayout->addWidget(m_matching);

    auto *lower = new QSplitter(Qt::Horizontal, this);
    lower->addWidget(buildChartArea());
    lower->addWidget(matchingBox);
    lower->setStretchFactor(0, 3);
    lower->setStretchFactor(1, 1);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_table);
    split->addWidget(lower);
    split->setStretchFactor(1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(split, 1);

    connect(m_cmdAdd, &QPushButton::clicked, this, &CompareWindow::cmdAdd_Click);
    connect(m_cmdRemove, &QPushButton::clicked, this, &CompareWindow::cmdRemove_Click);
    connect(m_cmdExportTable, &QPushButton::clicked, this, &CompareWindow::cmdExportTable_Click);
    connect(m_cmdReport, &QPushButton::clicked, this, &CompareWindow::cmdReport_Click);
    connect(m_table, &QTableWidget::itemChanged, this, &CompareWindow::tableItemChanged);
}

QWidget *CompareWindow::buildChartArea()
{
    auto *area = new QWidget(this);
    // Each entry's data is its Axis value, which alignment() reads back.
    m_alignment = new QComboBox(area);
    m_alignment->setObjectName(QStringLiteral("cmbAlignment"));
    m_alignment->addItem(tr("サイクル番号"), int(CycleAlignment::Axis::CycleNumber));
    m_alignment->addItem(tr("経過時間"), int(CycleAlignment::Axis::ElapsedHours));
    m_alignment->addItem(tr("放電量の累計"), int(CycleAlignment::Axis::ThroughputAh));
    m_cmdSaveChart = new QPushButton(tr("グラフを保存..."), area);
    m_cmdSaveChart->setObjectName(QStringLiteral("cmdSaveChart"));
    auto *controls = new QHBoxLayout;
    controls->addWidget(new QLabel(tr("横軸:"), area));
    controls->addWidget(m_alignment);
    controls->addSpacing(16);
    controls->addLayout(buildCurveControls(area));
    controls->addStretch(1);
    controls->addWidget(m_cmdSaveChart);

    m_charts = new QTabWidget(area);
    m_charts->setObjectName(QStringLiteral("tabCharts"));
    m_capacityChart = new OverlayChart(m_prompts, tr("サイクルごとの放電容量"), m_charts);
    m_capacityChart->setObjectName(QStringLiteral("chtCapacity"));
    m_charts->addTab(m_capacityChart, tr("放電容量"));
    m_voltageChart = new OverlayChart(m_prompts, tr("選んだサイクルの電圧と容量"), m_charts);
    m_voltageChart->setObjectName(QStringLiteral("chtVoltage"));
    m_voltageChart->setAxisTitles(tr("容量 (mAh)"), tr("電圧 (V)"));
    m_charts->addTab(m_voltageChart, tr("電圧 - 容量"));
    m_dqdvChart = new OverlayChart(m_prompts, tr("選んだサイクルの dQ/dV"), m_charts);
    m_dqdvChart->setObjectName(QStringLiteral("chtDqdv"));
    m_dqdvChart->setAxisTitles(tr("電圧 (V)"), tr("dQ/dV (mAh/V)"));
    m_charts->addTab(m_dqdvChart, tr("dQ/dV"));
    m_curveNote = new QLabel(area);
    m_curveNote->setObjectName(QStringLiteral("lblCurveNote"));
    m_curveNote->setWordWrap(true);

    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(controls);
    layout->addWidget(m_charts, 1);
    layout->addWidget(m_curveNote);

    // Only the capacity chart depends on the alignment; the curves do not.
    connect(m_alignment, &QComboBox::currentIndexChanged, this, &CompareWindow::drawCapacity);
    connect(m_cmdSaveChart, &QPushButton::clicked, this, &CompareWindow::cmdSaveChart_Click);
    return area;
}

QLayout *CompareWindow::buildCurveControls(QWidget *area)
{
    m_cycleChoice = new QComboBox(area);
    m_cycleChoice->setObjectName(QStringLiteral("cmbCycle"));
    m_cycleChoice->addItem(tr("最初の完全なサイクル"), int(CycleChoice::FirstFull));
    m_cycleChoice->addItem(tr("最後の完全なサイクル"), int(CycleChoice::LastFull));
    m_cycleChoice->addItem(tr("番号で指定"), int(CycleChoice::Number));
    m_cycleNumber = new QSpinBox(area);
    m_cycleNumber->setObjectName(QStringLiteral("spnCycle"));
    // Stays disabled until "番号で指定" is chosen; the lambda below switches it with the choice.
    m_cycleNumber->setRange(1, 1000000);
    m_cycleNumber->setEnabled(false);
    m_phase = new QComboBox(area);
    m_phase->setObjectName(QStringLiteral("cmbPhase"));
    m_phase->addItem(tr("放電"), int(CurvePhase::Discharge));
    m_phase->addItem(tr("充電"), int(CurvePhase::Charge));
    auto *controls = new QHBoxLayout;
    controls->addWidget(new QLabel(tr("曲線のサイクル:"), area));
    controls->addWidget(m_cycleChoice);
    controls->addWidget(m_cycleNumber);
    controls->addWidget(m_phase);
    connect(m_cycleChoice, &QComboBox::currentIndexChanged, this, [this] {
        m_cycleNumber->setEnabled(CycleChoice(m_cycleChoice->currentData().toInt()) ==
                                  CycleChoice::Number);
        drawCurves();
    });
    connect(m_cycleNumber, &QSpinBox::valueChanged, this, &CompareWindow::drawCurves);
    connect(m_phase, &QComboBox::currentIndexChanged, this, &CompareWindow::drawCurves);
    return controls;
}

CycleAlignment::Axis CompareWindow::alignment() const
{
    return CycleAlignment::Axis(m_alignment->currentData().toInt());
}

void CompareWindow::cmdAdd_Click()
{
    // Every format the viewer opens; the content decides which it is.
    const QString path = m_prompts.openFileName(
        this, tr("比べる記録を追加"), m_folder,
        tr("記録と測定器のデータ (*.txt *.csv *.bdf *.gz *.mpt *.tsv *.dat);;"
           "すべてのファイル (*)"));
    if (path.isEmpty())
        return;
    // The next file dialog opens in the folder of this file.
    m_folder = QFileInfo(path).absolutePath();
    addFiles({path});
}

void CompareWindow::addFiles(const QStringList &paths)
{
    // Absolute paths of every file already in a cell, so a path is compared regardless of how it
    // was written.
    QStringList problems;
    QStringList taken;
    for (const ComparedCell &cell : m_cells)
        for (const QString &file : cell.files)
            taken.append(QFileInfo(file).absoluteFilePath());
    // The loop only continues and never returns, so the cursor is restored below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const QString &path : paths) {
        // A file twice, or a numbered file beside the first of its series, is one cell.
        if (taken.contains(QFileInfo(path).absoluteFilePath())) {
            problems.append(
                tr("「%1」は既にセルとして読み込んであります。").arg(QFileInfo(path).fileName()));
            continue;
        }
        // Default rules and no mapping: a table that needs a mapping yields a problem and no cell.
        CellLoader::Loaded loaded = CellLoader::load(path);
        if (!loaded.problem.isEmpty())
            problems.append(loaded.problem);
        if (!loaded.cell)
            continue;
        // Files of this new cell are taken too, so a later path in the same drop that belongs to
        // its series is refused.
        for (const QString &file : loaded.cell->files)
            taken.append(QFileInfo(file).absoluteFilePath());
        m_cells.push_back(std::move(*loaded.cell));
    }
    QApplication::restoreOverrideCursor();
    // Runs once for the whole batch, also when nothing was added.
    cellsChanged();
    if (!problems.isEmpty())
        m_prompts.message(this, problems.join(QStringLiteral("\n\n")), {}, Prompts::Icon::Warning);
}

void CompareWindow::removeCell(std::size_t index)
{
    // An index past the end is ignored.
    if (index >= m_cells.size())
        return;
    // Later cells move down one index; the rebuild gives them new CellRole values and new colours.
    m_cells.erase(m_cells.begin() + std::ptrdiff_t(index));
    cellsChanged();
}

void CompareWindow::renameCell(std::size_t index, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (index >= m_cells.size() || trimmed.isEmpty() || trimmed == m_cells[index].name) {
        // The edited item still shows the rejected text until this refill puts the stored name
        // back.
        fillTable(); // an empty name goes back to the one before
        return;
    }
    m_cells[index].rename(trimmed);
    cellsChanged();
}

void CompareWindow::cmdRemove_Click()
{
    // Nothing happens when no row is selected.
    if (const auto index = selectedCell())
        removeCell(*index);
}

std::optional<std::size_t> CompareWindow::selectedCell() const
{
    const QList<QTableWidgetItem *> selected = m_table->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    // Rows are selected whole and every item of a row carries the same index, so the first
    // selected item is enough.
    return std::size_t(selected.first()->data(CellRole).toULongLong());
}

void CompareWindow::cmdReport_Click()
{
    if (m_cells.empty())
        return;
    // A report is of one recording; the comparison it was made in goes in as a section.
    const ComparedCell &cell = m_cells.at(selectedCell().value_or(0));
    ReportDialog dialog(m_prompts, cell.log, cell.analysis, cell.files, cell.format, this);
    // rows() is in the order cells were added, not the table's sorted order.
    dialog.setComparison(ReportSections::comparison(rows()));
    dialog.cellBox()->setText(cell.name);
    m_prompts.exec(dialog);
}

std::vector<CellSummary> CompareWindow::rows() const
{
    std::vector<CellSummary> rows;
    for (const ComparedCell &cell : m_cells)
        rows.push_back(cell.summary);
    return rows;
}

// Every view is rebuilt from m_cells, so the order between them does not matter; the buttons
// follow whether any cell is left.
void CompareWindow::cellsChanged()
{
    fillTable();
    drawCapacity();
    drawCurves();
    m_matching->setCells(rows());
    m_cmdRemove->setEnabled(!m_cells.empty());
    m_cmdExportTable->setEnabled(!m_cells.empty());
    m_cmdReport->setEnabled(!m_cells.empty());
}

void CompareWindow::fillTable()
{
    // Keeps tableItemChanged from treating the items set during the rebuild as user edits.
    m_filling = true;
    // With sorting on, a row could move after each setItem, and later columns of row i would land
    // in another row; turning it back on sorts again by the column the user chose.
    m_table->setSortingEnabled(false);
    m_table->setRowCount(int(m_cells.size()));
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const CellSummary &row = m_cells[i].summary;
        const QStringList texts = ComparisonTable::cells(row);
        for (int column = 0; column < ComparisonTable::ColumnCount; ++column) {
            // value() gives an empty string when ComparisonTable returns fewer texts than columns.
            auto *item = new NumberItem(texts.value(column));
            item->setData(CellRole, qulonglong(i));
            // Columns without a number get no ValueRole and so sort after those with one.
            if (const auto value = ComparisonTable::value(row, column))
                item->setData(ValueRole, *value);
            if (column == ComparisonTable::Name) {
                // The same index picks the colour in the charts, so the swatch identifies the
                // line.
                item->setIcon(swatch(OverlayChart::colour(i)));
                item->setToolTip(m_cells[i].files.join(QLatin1Char('\n')));
            } else {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            m_table->setItem(int(i), column, item);
        }
    }
    m_table->setSortingEnabled(true);
    m_table->resizeColumnsToContents();
    m_filling = false;
}

void CompareWindow::tableItemChanged(QTableWidgetItem *item)
{
    // Changes made while filling and edits of columns other than the name are not renames.
    if (m_filling || item->column() != ComparisonTable::Name)
        return;
    // The table is rebuilt by the rename: not while it is still handing out this item.
    const std::size_t index = std::size_t(item->data(CellRole).toULongLong());
    const QString name = item->text();
    // Index and name are captured by value, since the item may be deleted by the rebuild before
    // the call runs.
    QMetaObject::invokeMethod(
        this, [this, index, name] { renameCell(index, name); }, Qt::QueuedConnection);
}

void CompareWindow::drawCapacity()
{
    // Indexed by the Axis value, so the order follows the enum, as the combo box entries do.
    static const char *const titles[] = {QT_TR_NOOP("サイクル番号"), QT_TR_NOOP("経過時間 (h)"),
                                         QT_TR_NOOP("放電量の累計 (Ah)")};
    std::vector<OverlayChart::Line> lines;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        // One part per line; {{}} creates it empty so every point goes into parts.front().
        OverlayChart::Line line{m_cells[i].name, OverlayChart::colour(i), {{}}};
        for (const CycleAlignment::Point &point :
             CycleAlignment::capacity(m_cells[i].analysis, alignment()))
            line.parts.front().emplace_back(point.x, point.dischargeMah);
        lines.push_back(std::move(line));
    }
    // The titles are only marked for translation above; tr translates the chosen one here.
    m_capacityChart->setAxisTitles(tr(titles[std::size_t(alignment())]), tr("放電容量 (mAh)"));
    m_capacityChart->setLines(lines);
    // Cycles are counted: whole numbers on that axis, however far it is zoomed.
    m_capacityChart->setWholeNumbersOnX(alignment() == CycleAlignment::Axis::CycleNumber);
}

std::optional<int> CompareWindow::chosenCycle(const ComparedCell &cell) const
{
    // A number counts only from 1 up to the number of cycles: with 50 cycles and 60 in the box the
    // cell has no cycle and is named in the note.
    const auto choice = CycleChoice(m_cycleChoice->currentData().toInt());
    if (choice == CycleChoice::Number) {
        const int number = m_cycleNumber->value();
        if (number >= 1 && std::size_t(number) <= cell.analysis.cycles.size())
            return number;
        return std::nullopt;
    }
    // FirstFull stops at the first full cycle; LastFull keeps overwriting and ends on the last
    // one. With no full cycle the result stays empty.
    std::optional<int> found;
    for (const Cycle &cycle : cell.analysis.cycles) {
        if (!CellSummary::isFull(cycle))
            continue;
        found = cycle.number;
        if (choice == CycleChoice::FirstFull)
            break;
    }
    return found;
}

void CompareWindow::drawCurves()
{
    // Only the phase differs from the default settings.
    CurveSettings settings;
    settings.phase = CurvePhase(m_phase->currentData().toInt());
    std::vector<OverlayChart::Line> curves;
    std::vector<OverlayChart::Line> densities;
    QStringList without;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const ComparedCell &cell = m_cells[i];
        // Every cell gets a line, empty when it has no curve, so each list stays one line per cell
        // in cell order.
        OverlayChart::Line curve{cell.name, OverlayChart::colour(i), {}};
        OverlayChart::Line density{cell.name, OverlayChart::colour(i), {}};
        const std::optional<int> cycle = chosenCycle(cell);
        // The analysis runs for the chosen cycle alone; without one an empty result sends the cell
        // to the note.
        const CurveAnalysis::Result result =
            cycle ? CurveAnalysis::run(LogColumns::of(cell.log), cell.analysis, {*cycle}, settings)
                  : CurveAnalysis::Result{};
        // front() is reached only when cycles is not empty.
        if (result.cycles.empty() || result.cycles.front().curve.empty()) {
            without.append(cell.name);
        } else {
            const CurveAnalysis::CycleCurves &shown = result.cycles.front();
            // Each segment becomes a part of its own, so the chart does not join points across a
            // gap.
            for (const std::vector<CurvePoint> &segment : shown.curve.segments) {
                std::vector<QPointF> part;
                for (const CurvePoint &point : segment)
                    part.emplace_back(point.capacityMah, point.voltage);
                curve.parts.push_back(std::move(part));
            }
            std::vector<QPointF> part;
            // Pairs stop at the shorter of x and y.
            for (std::size_t p = 0; p < shown.dqdv.x.size() && p < shown.dqdv.y.size(); ++p)
                part.emplace_back(shown.dqdv.x[p], shown.dqdv.y[p]);
            density.parts.push_back(std::move(part));
        }
        curves.push_back(std::move(curve));
        densities.push_back(std::move(density));
    }
    m_voltageChart->setLines(curves);
    m_dqdvChart->setLines(densities);
    // The note names the phase by the combo box text and lists the cells without that curve.
    m_curveNote->setText(
        without.isEmpty() ? QString()
                          : tr("選んだサイクルの%1がないセル: %2")
                                .arg(m_phase->currentText(), without.join(QStringLiteral("、"))));
}

void CompareWindow::cmdExportTable_Click()
{
    const QString path = m_prompts.saveFileName(this, tr("比較の表を CSV に書き出す"), m_folder,
                                                tr("CSV ファイル (*.csv)"));
    if (path.isEmpty())
        return;
    // The rows in the order the table shows them.
    std::vector<CellSummary> shown;
    // Rows in the table's current sort order; each row's CellRole finds its cell in m_cells.
    for (int r = 0; r < m_table->rowCount(); ++r)
        shown.push_back(
            m_cells.at(std::size_t(m_table->item(r, 0)->data(CellRole).toULongLong())).summary);
    QString reason;
    if (!ComparisonTable::writeCsv(shown, {}, path, &reason))
        m_prompts.message(this, tr("「%1」に書き出せません。%2").arg(path, reason), {},
                          Prompts::Icon::Warning);
}

void CompareWindow::cmdSaveChart_Click()
{
    // Saves the chart on the tab being shown.
    if (auto *chart = qobject_cast<OverlayChart *>(m_charts->currentWidget()))
        chart->saveImage();
}

void CompareWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Any URLs are accepted here; the drop keeps only the local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CompareWindow::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    // A drop with no local file is not accepted and adds nothing.
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    addFiles(paths);
}
