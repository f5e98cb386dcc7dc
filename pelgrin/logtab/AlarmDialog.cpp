/*
 * Edits an alarm list as a table with one row per alarm. Combo boxes and spin boxes in the cells
 * hold the quantity, comparison, threshold and hold time, and checkable items hold the actions.
 * setList clears the table and adds a row per alarm through addAlarm, and list reads every row
 * back through alarmAt, in row order, together with the enabled switch. For a row whose quantity
 * marks an event, updateRow disables the comparison, threshold and hold cells, and alarmAt resets
 * the comparison and threshold.
 */
#include "AlarmDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace {

// The combo entries appear in this order. Each carries its quantity as int data, which findData
// and alarmAt use to go between a row and an alarm.
constexpr std::array<AlarmQuantity, 7> kQuantities{
    AlarmQuantity::Voltage,           AlarmQuantity::Current,     AlarmQuantity::Temperature,
    AlarmQuantity::AccumulatedCharge, AlarmQuantity::PhaseCharge, AlarmQuantity::RecordingElapsed,
    AlarmQuantity::PhaseEnded};

// The action flags are in column order, NoticeColumn to StopColumn, so column NoticeColumn + i
// holds flag i.
constexpr std::array<AlarmAction, 4> kActionColumns{NoticeAction, DesktopAction, SoundAction,
                                                    StopRecordingAction};
constexpr double kLargestValue = 1.0e6;
// Hold times go from 0 up to 86400 seconds, one day; thresholds lie within plus or minus
// kLargestValue.
constexpr double kLongestHold = 86400.0;

QString quantityText(AlarmQuantity quantity)
{
    const QString unit = AlarmCondition::unit(quantity);
    const QString name = AlarmCondition::displayName(quantity);
    // A quantity without a unit shows its name alone; the others show "name (unit)".
    return unit.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, unit);
}

} // namespace

AlarmDialog::AlarmDialog(QWidget *parent)
    : QDialog(parent), m_enabled(new QCheckBox(tr("アラームを使う"), this)),
      m_table(new QTableWidget(0, ColumnCount, this))
{
    setObjectName(QStringLiteral("frmAlarms"));
    setWindowTitle(tr("アラーム"));
    m_enabled->setObjectName(QStringLiteral("chkAlarmsEnabled"));
    m_table->setObjectName(QStringLiteral("grdAlarms"));
    // The header labels follow the Column enum, so their order must change with it.
    m_table->setHorizontalHeaderLabels({tr("量"), tr("条件"), tr("しきい値"), tr("継続 (秒)"),
                                        tr("通知"), tr("デスクトップ通知"), tr("音"),
                                        tr("記録停止")});
    // Whole-row selection lets the current row name the alarm that removeSelected deletes.
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto *hint = new QLabel(tr("条件が継続時間のあいだ続くと一度だけ動作します。値が反対側に"
                               "継続時間のあいだ戻ると、再び動作できるようになります。"),
                            this);
    hint->setWordWrap(true);
    auto *add = new QPushButton(tr("追加"), this);
    add->setObjectName(QStringLiteral("cmdAddAlarm"));
    auto *remove = new QPushButton(tr("削除"), this);
    remove->setObjectName(QStringLiteral("cmdRemoveAlarm"));
    // The lambda drops clicked's bool, so addAlarm runs with its default alarm.
    connect(add, &QPushButton::clicked, this, [this] { addAlarm(); });
    connect(remove, &QPushButton::clicked, this, &AlarmDialog::removeSelected);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *rowButtons = new QHBoxLayout;
    rowButtons->addWidget(add);
    rowButtons->addWidget(remove);
    rowButtons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_enabled);
    layout->addWidget(m_table, 1);
    layout->addLayout(rowButtons);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    resize(820, 360);
}

Alarm AlarmDialog::defaultAlarm()
{
    Alarm alarm;
    alarm.condition.quantity = AlarmQuantity::Voltage;
    alarm.condition.comparison = AlarmComparison::Below;
    alarm.condition.threshold = 1.0;
    // holdSeconds is left as Alarm sets it.
    alarm.actions = NoticeAction | DesktopAction;
    return alarm;
}

void AlarmDialog::setList(const AlarmList &list)
{
    m_enabled->setChecked(list.enabled);
    // The old rows go first, so setList replaces the table rather than adding to it.
    m_table->setRowCount(0);
    for (const Alarm &alarm : list.alarms)
        addAlarm(alarm);
}

AlarmList AlarmDialog::list() const
{
    AlarmList list;
    list.enabled = m_enabled->isChecked();
    for (int row = 0; row < m_table->rowCount(); ++row)
        list.alarms.push_back(alarmAt(row));
    return list;
}

void AlarmDialog::addAlarm(const Alarm &alarm)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);

    auto *quantity = new QComboBox;
    for (AlarmQuantity each : kQuantities)
        quantity->addItem(quantityText(each), int(each));
    quantity->setCurrentIndex(quantity->findData(int(alarm.condition.quantity)));
    auto *comparison = new QComboBox;
    comparison->addItem(tr("より低い"), int(AlarmComparison::Below));
    comparison->addItem(tr("より高い"), int(AlarmComparison::Above));
    comparison->setCurrentIndex(comparison->findData(int(alarm.condition.comparison)));
    auto *threshold = new QDoubleSpinBox;
    threshold->setRange(-kLargestValue, kLargestValue);
    // The spin boxes round to their decimals, so a threshold of 1.23456 reads back as 1.235.
    threshold->setDecimals(3);
    threshold->setValue(alarm.condition.threshold);
    auto *hold = new QDoubleSpinBox;
    hold->setRange(0.0, kLongestHold);
    hold->setDecimals(1);
    hold->setValue(alarm.condition.holdSeconds);
    m_table->setCellWidget(row, QuantityColumn, quantity);
    m_table->setCellWidget(row, ComparisonColumn, comparison);
    m_table->setCellWidget(row, ThresholdColumn, threshold);
    m_table->setCellWidget(row, HoldColumn, hold);
    for (std::size_t i = 0; i < kActionColumns.size(); ++i) {
        auto *item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(alarm.actions & kActionColumns[i] ? Qt::Checked : Qt::Unchecked);
        m_table->setItem(row, NoticeColumn + int(i), item);
    }
    // The row is found again by its combo box at each change, since removing a row above shifts
    // this row's index.
    connect(quantity, &QComboBox::currentIndexChanged, this, [this, quantity] {
        for (int each = 0; each < m_table->rowCount(); ++each) {
            if (m_table->cellWidget(each, QuantityColumn) == quantity)
                updateRow(each);
        }
    });
    // Applied once for the alarm as given, before any change of the combo box.
    updateRow(row);
}

void AlarmDialog::updateRow(int row)
{
    // An event has no threshold and fires at once.
    const auto *quantity = static_cast<QComboBox *>(m_table->cellWidget(row, QuantityColumn));
    const bool event = AlarmQuantity(quantity->currentData().toInt()) == AlarmQuantity::PhaseEnded;
    // This also re-enables the cells when a row turns from the event back to a measured quantity.
    for (int column : {ComparisonColumn, ThresholdColumn, HoldColumn})
        m_table->cellWidget(row, column)->setEnabled(!event);
}

Alarm AlarmDialog::alarmAt(int row) const
{
    Alarm alarm;
    const auto widget = [this, row](int column) { return m_table->cellWidget(row, column); };
    alarm.condition.quantity =
        AlarmQuantity(static_cast<QComboBox *>(widget(QuantityColumn))->currentData().toInt());
    alarm.condition.comparison =
        AlarmComparison(static_cast<QComboBox *>(widget(ComparisonColumn))->currentData().toInt());
    alarm.condition.threshold = static_cast<QDoubleSpinBox *>(widget(ThresholdColumn))->value();
    alarm.condition.holdSeconds = static_cast<QDoubleSpinBox *>(widget(HoldColumn))->value();
    // Event alarms get a fixed comparison and threshold, whatever the disabled cells still show;
    // the hold time is kept as read.
    if (alarm.condition.isEvent()) {
        alarm.condition.comparison = AlarmComparison::Below;
        alarm.condition.threshold = 0.0;
    }
    // The actions come only from the check boxes, in kActionColumns order.
    alarm.actions = NoAction;
    for (std::size_t i = 0; i < kActionColumns.size(); ++i) {
        if (m_table->item(row, NoticeColumn + int(i))->checkState() == Qt::Checked)
            alarm.actions |= kActionColumns[i];
    }
    return alarm;
}

void AlarmDialog::removeSelected()
{
    const int row = m_table->currentRow();
    // currentRow is -1 when no row is current, and then nothing is removed.
    if (row >= 0)
        m_table->removeRow(row);
}
