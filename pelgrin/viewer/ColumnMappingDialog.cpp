/*
 * Lets the user map the columns of a delimited text file to elapsed time, clock, voltage, current,
 * temperature, charge and step, with units and forms, and save or recall named mappings through
 * MappingProfiles. The dialog works only on the file head it is given: the header line and
 * delimiter decide the column names through TableReader::fields, and the rows after the header
 * fill a preview table. mapping() reads the whole state from the widgets and setMapping() writes
 * it back. refreshColumns() rebuilds the column boxes but keeps each choice by name, so changing
 * the header line or delimiter keeps any selection whose column still exists.
 */
#include "ColumnMappingDialog.h"

#include "MappingProfiles.h"
#include "TableReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Top of the header line spin box, which starts at 1.
constexpr int kMostHeaderLine = 200;
// Delimiters by index of the delimiter box, in the order it lists them; mapping() and setMapping()
// convert through this list.
const QList<char> kDelimiters{',', ';', '\t', ' '};
using TimeForm = ColumnMapping::TimeForm;
using ChargeForm = ColumnMapping::ChargeForm;
// Time forms by index of the form box; None is not listed, because mapping() uses it only when no
// time column is chosen.
const QList<TimeForm> kTimeForms{TimeForm::Seconds, TimeForm::Minutes, TimeForm::Hours,
                                 TimeForm::Duration, TimeForm::StepDuration};
// Same for the charge form box: index 0 cumulative, index 1 per step.
const QList<ChargeForm> kChargeForms{ChargeForm::Net, ChargeForm::PerStep};

QComboBox *combo(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

ColumnMappingDialog::ColumnMappingDialog(const QByteArray &head, const QString &fileName,
                                         const ColumnMapping &start, QWidget *parent)
    : QDialog(parent), m_head(head), m_profiles(MappingProfiles::load())
{
    setObjectName(QStringLiteral("dlgColumnMapping"));
    setWindowTitle(tr("列の割り当て - %1").arg(fileName));
    // The widgets must exist before setMapping fills them.
    buildUi();
    setMapping(start);
}

void ColumnMappingDialog::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    auto *profiles = new QHBoxLayout;
    m_cboProfile = combo(this, "cboProfile");
    // Index 0 is a heading, so profile i sits at index i + 1; the activated handler below
    // subtracts one.
    m_cboProfile->addItem(tr("(保存した割り当て)"));
    for (const ColumnMapping &m : m_profiles)
        m_cboProfile->addItem(m.name);
    m_txtProfileName = new QLineEdit(this);
    m_txtProfileName->setObjectName(QStringLiteral("txtProfileName"));
    m_txtProfileName->setPlaceholderText(tr("割り当ての名前"));
    auto *save = new QPushButton(tr("名前を付けて保存"), this);
    save->setObjectName(QStringLiteral("cmdSaveProfile"));
    profiles->addWidget(m_cboProfile, 1);
    profiles->addWidget(m_txtProfileName, 1);
    profiles->addWidget(save);
    layout->addLayout(profiles);

    auto *form = new QFormLayout;
    m_spnHeaderLine = new QSpinBox(this);
    m_spnHeaderLine->setObjectName(QStringLiteral("spnHeaderLine"));
    m_spnHeaderLine->setRange(1, kMostHeaderLine);
    m_cboDelimiter = combo(this, "cboDelimiter");
    m_cboDelimiter->addItems({tr("カンマ"), tr("セミコロン"), tr("タブ"), tr("空白")});
    m_cboDecimal = combo(this, "cboDecimal");
    m_cboDecimal->addItems({tr("ピリオド (.)"), tr("カンマ (,)")});
    form->addRow(tr("列名の行"), m_spnHeaderLine);
    form->addRow(tr("区切り文字"), m_cboDelimiter);
    form->addRow(tr("小数点"), m_cboDecimal);

    // A column box with its unit or form box beside it, at two to one width.
    const auto pair = [this](QComboBox *a, QWidget *b) {
        auto *row = new QHBoxLayout;
        row->addWidget(a, 2);
        row->addWidget(b, 1);
        return row;
    };
    m_cboTime = combo(this, "cboTime");
    m_cboTimeForm = combo(this, "cboTimeForm");
    m_cboTimeForm->addItems(
        {tr("秒"), tr("分"), tr("時間"), tr("時:分:秒"), tr("ステップ内の時:分:秒")});
    m_cboClock = combo(this, "cboClock");
    m_cboVoltage = combo(this, "cboVoltage");
    m_cboVoltageUnit = combo(this, "cboVoltageUnit");
    m_cboVoltageUnit->addItems({QStringLiteral("V"), QStringLiteral("mV")});
    m_cboCurrent = combo(this, "cboCurrent");
    m_cboCurrentUnit = combo(this, "cboCurrentUnit");
    m_cboCurrentUnit->addItems({QStringLiteral("A"), QStringLiteral("mA")});
    m_chkCurrentInverted = new QCheckBox(tr("放電の電流が正"), this);
    m_chkCurrentInverted->setObjectName(QStringLiteral("chkCurrentInverted"));
    m_cboTemperature = combo(this, "cboTemperature");
    m_cboCharge = combo(this, "cboCharge");
    m_cboChargeUnit = combo(this, "cboChargeUnit");
    m_cboChargeUnit->addItems({QStringLiteral("Ah"), QStringLiteral("mAh")});
    m_cboChargeForm = combo(this, "cboChargeForm");
    m_cboChargeForm->addItems({tr("累積"), tr("ステップごと")});
    m_cboStep = combo(this, "cboStep");
    form->addRow(tr("経過時間"), pair(m_cboTime, m_cboTimeForm));
    form->addRow(tr("日付と時刻"), m_cboClock);
    form->addRow(tr("電圧"), pair(m_cboVoltage, m_cboVoltageUnit));
    auto *current = pair(m_cboCurrent, m_cboCurrentUnit);
    current->addWidget(m_chkCurrentInverted);
    form->addRow(tr("電流"), current);
    form->addRow(tr("周囲温度"), m_cboTemperature);
    auto *charge = pair(m_cboCharge, m_cboChargeUnit);
    charge->addWidget(m_cboChargeForm);
    form->addRow(tr("容量"), charge);
    form->addRow(tr("ステップ番号"), m_cboStep);
    layout->addLayout(form);

    m_lblPreview = new QLabel(this);
    m_tblPreview = new QTableWidget(this);
    m_tblPreview->setObjectName(QStringLiteral("tblPreview"));
    m_tblPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_lblPreview);
    layout->addWidget(m_tblPreview, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("読み込む"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &ColumnMappingDialog::cmdSaveProfile_Click);
    // activated fires only on a user's choice, not on setCurrentIndex, and the heading at index 0
    // is ignored.
    connect(m_cboProfile, &QComboBox::activated, this, [this](int index) {
        if (index > 0 && std::size_t(index) <= m_profiles.size())
            setMapping(m_profiles[std::size_t(index - 1)]);
    });
    // Either change can alter the column names, so the boxes are refilled; decimal, unit and form
    // changes need no refill.
    connect(m_spnHeaderLine, &QSpinBox::valueChanged, this, &ColumnMappingDialog::refreshColumns);
    connect(m_cboDelimiter, &QComboBox::currentIndexChanged, this,
            &ColumnMappingDialog::refreshColumns);
}

QString ColumnMappingDialog::column(const QComboBox *box) const
{
    // The first entry of every column box is "none".
    return box->currentIndex() > 0 ? box->currentText() : QString();
}

void ColumnMappingDialog::setColumn(QComboBox *box, const QString &name)
{
    // An empty name, or one the box does not list, falls back to none at index 0.
    const int index = name.isEmpty() ? 0 : box->findText(name);
    box->setCurrentIndex(std::max(0, index));
}

void ColumnMappingDialog::refreshColumns()
{
    // Read before any box is cleared; only its delimiter is used here.
    const ColumnMapping keep = mapping();
    m_header = TableReader::fields(std::string_view(m_head.constData(), std::size_t(m_head.size())),
                                   m_spnHeaderLine->value(), keep.delimiter);
    for (QComboBox *box : {m_cboTime, m_cboClock, m_cboVoltage, m_cboCurrent, m_cboTemperature,
                           m_cboCharge, m_cboStep}) {
        // Blocked so clearing and refilling emit no index changes while the box is half built.
        const QSignalBlocker block(box);
        const QString chosen = column(box);
        box->clear();
        box->addItem(tr("(なし)"));
        box->addItems(m_header);
        // A choice survives only if the new header has a column of exactly that name; otherwise
        // the box goes back to none.
        setColumn(box, chosen);
    }
    refreshPreview();
}

void ColumnMappingDialog::refreshPreview()
{
    const ColumnMapping m = mapping();
    const auto rows =
        TableReader::rows(std::string_view(m_head.constData(), std::size_t(m_head.size())),
                          m.headerLine + 1, PreviewRows, m.delimiter);
    // The table is as wide as the header or the longest row, whichever is wider, so data lines
    // longer than the header still show under blank headings.
    int columns = int(m_header.size());
    for (const QStringList &row : rows)
        columns = std::max(columns, int(row.size()));
    m_tblPreview->clear();
    m_tblPreview->setColumnCount(columns);
    m_tblPreview->setRowCount(int(rows.size()));
    m_tblPreview->setHorizontalHeaderLabels(m_header);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[std::size_t(r)].size()); ++c)
            m_tblPreview->setItem(r, c, new QTableWidgetItem(rows[std::size_t(r)].at(c)));
    m_lblPreview->setText(tr("%1 行目からの %2 行:").arg(m.headerLine + 1).arg(rows.size()));
}

ColumnMapping ColumnMappingDialog::mapping() const
{
    ColumnMapping m;
    m.name = m_txtProfileName->text().trimmed();
    m.headerLine = m_spnHeaderLine->value();
    // An index outside the list falls back to comma; the decimal mark is a period unless the
    // second entry is chosen.
    m.delimiter = kDelimiters.value(m_cboDelimiter->currentIndex(), ',');
    m.decimal = m_cboDecimal->currentIndex() == 1 ? ',' : '.';
    m.time = column(m_cboTime);
    // The form is None whenever no time column is picked, whatever the form box shows.
    m.timeForm = m.time.isEmpty()
                     ? TimeForm::None
                     : kTimeForms.value(m_cboTimeForm->currentIndex(), TimeForm::Seconds);
    m.clock = column(m_cboClock);
    m.voltage = column(m_cboVoltage);
    // The factors turn the file's units into volts, mA and mAh: mV gives 0.001, A and Ah give
    // 1000, so 2.5 A becomes 2500 mA.
    m.voltageToVolts = m_cboVoltageUnit->currentIndex() == 1 ? 0.001 : 1.0;
    m.current = column(m_cboCurrent);
    m.currentToMilliamperes = m_cboCurrentUnit->currentIndex() == 1 ? 1.0 : 1000.0;
    m.currentInverted = m_chkCurrentInverted->isChecked();
    m.temperature = column(m_cboTemperature);
    m.charge = column(m_cboCharge);
    m.chargeForm = m.charge.isEmpty()
                       ? ChargeForm::None
                       : kChargeForms.value(m_cboChargeForm->currentIndex(), ChargeForm::Net);
    m.chargeToMilliampereHours = m_cboChargeUnit->currentIndex() == 1 ? 1.0 : 1000.0;
    m.step = column(m_cboStep);
    return m;
}

void ColumnMappingDialog::setMapping(const ColumnMapping &m)
{
    m_txtProfileName->setText(m.name);
    {
        // Blocked so that refreshColumns does not run while the other settings are still old; it
        // runs once below.
        const QSignalBlocker a(m_spnHeaderLine);
        const QSignalBlocker b(m_cboDelimiter);
        m_spnHeaderLine->setValue(m.headerLine);
        // A delimiter not in the list shows as comma.
        m_cboDelimiter->setCurrentIndex(std::max(0, int(kDelimiters.indexOf(m.delimiter))));
    }
    m_cboDecimal->setCurrentIndex(m.decimal == ',' ? 1 : 0);
    // The boxes are refilled for this mapping's header line and delimiter before its columns are
    // chosen by name; a name this file lacks leaves its box at none.
    refreshColumns();
    setColumn(m_cboTime, m.time);
    // TimeForm::None is not in kTimeForms, so it shows as seconds.
    m_cboTimeForm->setCurrentIndex(std::max(0, int(kTimeForms.indexOf(m.timeForm))));
    setColumn(m_cboClock, m.clock);
    setColumn(m_cboVoltage, m.voltage);
    // Units are read back from the factors: any voltage factor below 1 shows mV, and a current or
    // charge factor of exactly 1 shows the milli unit.
    m_cboVoltageUnit->setCurrentIndex(m.voltageToVolts < 1.0 ? 1 : 0);
    setColumn(m_cboCurrent, m.current);
    m_cboCurrentUnit->setCurrentIndex(m.currentToMilliamperes == 1.0 ? 1 : 0);
    m_chkCurrentInverted->setChecked(m.currentInverted);
    setColumn(m_cboTemperature, m.temperature);
    setColumn(m_cboCharge, m.charge);
    m_cboChargeUnit->setCurrentIndex(m.chargeToMilliampereHours == 1.0 ? 1 : 0);
    // Any form but PerStep, None included, shows as cumulative.
    m_cboChargeForm->setCurrentIndex(m.chargeForm == ChargeForm::PerStep ? 1 : 0);
    setColumn(m_cboStep, m.step);
}

void ColumnMappingDialog::cmdSaveProfile_Click()
{
    ColumnMapping m = mapping();
    // An unnamed mapping is numbered by the profile count plus one: with two kept profiles it
    // becomes number 3, and the name field shows it.
    if (m.name.isEmpty()) {
        m.name = tr("割り当て %1").arg(m_profiles.size() + 1);
        m_txtProfileName->setText(m.name);
    }
    MappingProfiles::store(m);
    m_profiles = MappingProfiles::load();
    // Signals stay blocked while the list is rebuilt.
    const QSignalBlocker block(m_cboProfile);
    m_cboProfile->clear();
    m_cboProfile->addItem(tr("(保存した割り当て)"));
    for (const ColumnMapping &p : m_profiles)
        m_cboProfile->addItem(p.name);
    // Selects the entry just saved by its name; when several profiles share that name, findText
    // picks the first.
    m_cboProfile->setCurrentIndex(m_cboProfile->findText(m.name));
}
