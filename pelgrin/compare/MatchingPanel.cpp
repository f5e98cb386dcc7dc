#include "MatchingPanel.h"

#include "ComparisonTable.h"
#include "Prompts.h"

#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

MatchingPanel::MatchingPanel(Prompts &prompts, QWidget *parent)
    : QWidget(parent), m_prompts(prompts)
{
    buildUi();
    rematch();
}

void MatchingPanel::buildUi()
{
    m_series = new QSpinBox(this);
    m_series->setObjectName(QStringLiteral("spnSeries"));
    m_series->setRange(1, 1000);
    m_series->setValue(2);
    m_series->setSuffix(tr(" 本"));
    m_capacityTolerance = new QDoubleSpinBox(this);
    m_capacityTolerance->setObjectName(QStringLiteral("spnCapacityTolerance"));
    m_resistanceTolerance = new QDoubleSpinBox(this);
    m_resistanceTolerance->setObjectName(QStringLiteral("spnResistanceTolerance"));
    for (QDoubleSpinBox *box : {m_capacityTolerance, m_resistanceTolerance}) {
        box->setRange(0.0, 1000.0);
        box->setDecimals(1);
        box->setSuffix(QStringLiteral(" %"));
    }
    m_capacityTolerance->setValue(2.0);
    m_resistanceTolerance->setValue(10.0);
    m_capacityTolerance->setToolTip(
        tr("組の中の容量 (最後の完全なサイクルの放電容量) の幅: (最大 − 最小) ÷ 最小"));
    m_resistanceTolerance->setToolTip(tr("組の中の内部抵抗の幅: (最大 − 最小) ÷ 最小"));
    auto *form = new QFormLayout;
    form->addRow(tr("直列の本数:"), m_series);
    form->addRow(tr("容量の幅:"), m_capacityTolerance);
    form->addRow(tr("内部抵抗の幅:"), m_resistanceTolerance);

    m_groups = new QTreeWidget(this);
    m_groups->setObjectName(QStringLiteral("treeGroups"));
    m_groups->setHeaderLabels({tr("組とセル"), tr("容量 (mAh)"), tr("内部抵抗 (mΩ)")});
    m_groups->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_cmdExportGroups = new QPushButton(tr("組み合わせを CSV に書き出す..."), this);
    m_cmdExportGroups->setObjectName(QStringLiteral("cmdExportGroups"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addWidget(m_groups, 1);
    layout->addWidget(m_cmdExportGroups);

    connect(m_series, &QSpinBox::valueChanged, this, &MatchingPanel::rematch);
    connect(m_capacityTolerance, &QDoubleSpinBox::valueChanged, this, &MatchingPanel::rematch);
    connect(m_resistanceTolerance, &QDoubleSpinBox::valueChanged, this, &MatchingPanel::rematch);
    connect(m_cmdExportGroups, &QPushButton::clicked, this, &MatchingPanel::cmdExportGroups_Click);
}

CellMatcher::Options MatchingPanel::options() const
{
    return {m_series->value(), m_capacityTolerance->value() / 100.0,
            m_resistanceTolerance->value() / 100.0};
}

void MatchingPanel::setCells(const std::vector<CellSummary> &rows)
{
    m_rows = rows;
    rematch();
}

void MatchingPanel::addCellItem(QTreeWidgetItem *parent, std::size_t index)
{
    const CellMatcher::Cell figures = ComparisonTable::matchFigures(m_rows.at(index));
    const auto text = [](const std::optional<double> &value, int decimals) {
        return value ? QString::number(*value, 'f', decimals) : tr("なし");
    };
    auto *item = new QTreeWidgetItem(parent, {QString::fromStdString(m_rows.at(index).name),
                                              text(figures.capacityMah, 2),
                                              text(figures.resistanceMilliohm, 1)});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
}

void MatchingPanel::rematch()
{
    std::vector<CellMatcher::Cell> cells;
    for (const CellSummary &row : m_rows)
        cells.push_back(ComparisonTable::matchFigures(row));
    m_result = CellMatcher::match(cells, options());
    m_groups->clear();
    for (std::size_t g = 0; g < m_result.groups.size(); ++g) {
        auto *group = new QTreeWidgetItem(
            m_groups,
            {tr("組 %1 (%2)").arg(g + 1).arg(ComparisonTable::spread(m_rows, m_result.groups[g]))});
        for (std::size_t index : m_result.groups[g])
            addCellItem(group, index);
    }
    auto *left = new QTreeWidgetItem(m_groups, {tr("残り %1 個").arg(m_result.leftOver.size())});
    for (std::size_t index : m_result.leftOver)
        addCellItem(left, index);
    m_groups->expandAll();
    m_cmdExportGroups->setEnabled(!m_rows.empty());
}

void MatchingPanel::cmdExportGroups_Click()
{
    const QString path = m_prompts.saveFileName(this, tr("組み合わせを CSV に書き出す"),
                                                m_lastFolder, tr("CSV ファイル (*.csv)"));
    if (path.isEmpty())
        return;
    m_lastFolder = QFileInfo(path).absolutePath();
    // The groups in order, then the cells left over, each row with its group.
    std::vector<CellSummary> rows;
    QStringList labels;
    const QStringList groupOf = ComparisonTable::groupLabels(m_result, m_rows.size());
    for (const auto &group : m_result.groups)
        for (std::size_t index : group) {
            rows.push_back(m_rows.at(index));
            labels.append(groupOf.value(qsizetype(index)));
        }
    for (std::size_t index : m_result.leftOver) {
        rows.push_back(m_rows.at(index));
        labels.append(groupOf.value(qsizetype(index)));
    }
    QString reason;
    if (!ComparisonTable::writeCsv(rows, labels, path, &reason))
        m_prompts.message(this, tr("「%1」に書き出せません。%2").arg(path, reason), {},
                          Prompts::Icon::Warning);
}
