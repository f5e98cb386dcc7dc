#include "SenseResistorPage.h"

#include "ui_SenseResistorPage.h"

#include "Conversions.h"
#include "CopyBytestoEEPROM.h"
#include "DeviceMap.h"
#include "DeviceState.h"
#include "MeasurementRead.h"
#include "NumberFormat.h"
#include "NumericValue.h"
#include "PeriodicTimer.h"
#include "Prompts.h"
#include "Read_Write.h"
#include "Rounding.h"
#include "SingleValue.h"
#include "TimerPause.h"
#include "WaitCursor.h"
#include "frmFindSenseResistor.h"

#include <QSignalBlocker>

#include <exception>

namespace {

constexpr double MinimumMilliohms = 0.01;
constexpr double MaximumMilliohms = 63.75; // 255 steps of 0.25 milliohms

double numericValue(const QLineEdit &box)
{
    return NumericValue(box.text().toStdString());
}

QString milliohmText(float ohms)
{
    return QString::fromStdString(FormatSingle(ohms * 1000.0f, 2));
}

// The stored code for a milliohm value, or -1 when it does not fit one byte unchanged.
int codeForMilliohms(double milliohms)
{
    const double code = RoundHalfEven(milliohms * 4.0);
    if (!(code >= 0.0 && code <= 255.0))
        return -1;
    return static_cast<int>(code);
}

} // namespace

SenseResistorPage::SenseResistorPage(DeviceState &state, VemlinkBus &bus, Prompts &prompts,
                                     PeriodicTimer &readTimer, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::SenseResistorPage>()), m_state(state), m_bus(bus),
      m_prompts(prompts), m_readTimer(readTimer)
{
    m_ui->setupUi(this);
    applyVisibility();

    connect(m_ui->cmdReadRSense, &QPushButton::clicked, this,
            &SenseResistorPage::cmdReadRSense_Click);
    connect(m_ui->cmdWriteRSense, &QPushButton::clicked, this,
            &SenseResistorPage::cmdWriteRSense_Click);
    connect(m_ui->cmdFindSenseResistor, &QPushButton::clicked, this,
            &SenseResistorPage::cmdFindSenseResistor_Click);
    // Only a user's choice runs the handlers; the read selects with signals blocked.
    connect(m_ui->optInternalResistor, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            optInternalResistor_Click();
    });
    connect(m_ui->optExternalResistor, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            optExternalResistor_Click();
    });
}

SenseResistorPage::~SenseResistorPage() = default;

template <typename Action> void SenseResistorPage::reportingFailures(Action action)
{
    // An internal error of the bus layer is shown; the program goes on.
    try {
        action();
    } catch (const std::exception &error) {
        m_prompts.message(window(), QString::fromUtf8(error.what()), {}, Prompts::Icon::Critical);
    }
}

void SenseResistorPage::cmdReadRSense_Click()
{
    reportingFailures([this] { readRSense(); });
}

void SenseResistorPage::cmdWriteRSense_Click()
{
    reportingFailures([this] { writeRSense(); });
}

void SenseResistorPage::cmdFindSenseResistor_Click()
{
    reportingFailures([this] { findSenseResistor(); });
}

void SenseResistorPage::optInternalResistor_Click()
{
    m_ui->txtSenseResistor->setText(QStringLiteral("0"));
    cmdWriteRSense_Click();
    applyVisibility();
}

void SenseResistorPage::optExternalResistor_Click()
{
    applyVisibility();
    // A zero here (failed read at start-up, zero loaded from a pack file) is no external
    // resistor; start from 25 milliohms as an external value.
    if (numericValue(*m_ui->txtSenseResistor) == 0.0) {
        m_ui->txtSenseResistor->setText(QStringLiteral("25"));
        cmdWriteRSense_Click();
    }
}

bool SenseResistorPage::CopyRSensetoEEPROM()
{
    return CopyBytestoEEPROM(
        m_state, m_bus, DeviceMap::EEPROMBlock1Address, {DeviceMap::SenseResistorCodeAddress},
        CopyPolicy::ReportAndStop(m_prompts, window(), tr("センス抵抗値の格納エラー")));
}

void SenseResistorPage::readRSense()
{
    const WaitCursor wait;
    if (!MeasurementRead::ReadSenseResistance(m_state, m_bus)) {
        m_prompts.message(window(), tr("デバイスの読み取りエラー"));
        return;
    }
    const std::uint8_t code = m_state.ReadBuffer(DeviceMap::SenseResistorCodeAddress);
    showSenseResistance();
    selectOption(code != 0);
    applyVisibility();
}

void SenseResistorPage::writeRSense()
{
    const WaitCursor wait;
    if (m_ui->optExternalResistor->isChecked() && !acceptExternalEntry())
        return;

    const int code = codeForMilliohms(numericValue(*m_ui->txtSenseResistor));
    if (code < 0) {
        // Keeping only the low 8 bits would store some other resistor.
        refuseEntry();
        return;
    }
    m_state.WriteBuffer(DeviceMap::SenseResistorCodeAddress) = code;
    if (Read_Write::WriteMemory(m_state, m_bus, DeviceMap::SenseResistorCodeAddress, 1))
        CopyRSensetoEEPROM();
    else
        m_prompts.message(window(), tr("デバイス書き込みエラー"));
    // Show what the device now holds, whatever happened above.
    readRSense();
}

bool SenseResistorPage::acceptExternalEntry()
{
    const double milliohms = numericValue(*m_ui->txtSenseResistor);
    const float entered = ToSingle(milliohms / 1000.0);
    float accepted = m_state.SenseResistance;
    if (entered != m_state.SenseResistance) {
        if (!(milliohms >= MinimumMilliohms && milliohms <= MaximumMilliohms)) {
            refuseEntry();
            return false;
        }
        accepted = entered;
    }
    // Below 0.125 milliohms the code is 0, which the device reads as the built-in resistor:
    // a hundredfold error in every current, so such a value is refused.
    const QString text = milliohmText(accepted);
    if (codeForMilliohms(NumericValue(text.toStdString())) < 1) {
        refuseEntry();
        return false;
    }
    m_state.SenseResistance = accepted;
    m_ui->txtSenseResistor->setText(text);
    return true;
}

void SenseResistorPage::refuseEntry()
{
    m_prompts.message(window(), tr("入力したセンス抵抗値は有効ではありません。"));
    showSenseResistance();
}

void SenseResistorPage::findSenseResistor()
{
    if (!m_prompts.confirm(window(), tr("外部センス抵抗を使用しているときのみ実行可能です。")))
        return;
    frmFindSenseResistor &dialog = finder();
    {
        const TimerPause pause(m_readTimer);
        dialog.Form_Load();
        m_prompts.exec(dialog);
    }
    if (!dialog.Updated)
        return;
    m_ui->txtSenseResistor->setText(milliohmText(dialog.OResistor));
    writeRSense();
}

void SenseResistorPage::showSenseResistance()
{
    m_ui->txtSenseResistor->setText(milliohmText(m_state.SenseResistance));
}

void SenseResistorPage::applyVisibility()
{
    const bool external = m_ui->optExternalResistor->isChecked();
    m_ui->txtSenseResistor->setVisible(external);
    m_ui->cmdFindSenseResistor->setVisible(external);
    m_ui->cmdReadRSense->setVisible(external);
    m_ui->cmdWriteRSense->setVisible(external);
}

void SenseResistorPage::selectOption(bool external)
{
    const QSignalBlocker internalBlocker(m_ui->optInternalResistor);
    const QSignalBlocker externalBlocker(m_ui->optExternalResistor);
    (external ? m_ui->optExternalResistor : m_ui->optInternalResistor)->setChecked(true);
}

frmFindSenseResistor &SenseResistorPage::finder()
{
    // One dialog for the whole run: its results outlive each opening.
    if (!m_finder)
        m_finder = std::make_unique<frmFindSenseResistor>(m_state, m_bus, m_prompts, window());
    return *m_finder;
}

QRadioButton *SenseResistorPage::internalOption() const
{
    return m_ui->optInternalResistor;
}

QRadioButton *SenseResistorPage::externalOption() const
{
    return m_ui->optExternalResistor;
}

QLineEdit *SenseResistorPage::senseResistorText() const
{
    return m_ui->txtSenseResistor;
}

QPushButton *SenseResistorPage::findButton() const
{
    return m_ui->cmdFindSenseResistor;
}

QPushButton *SenseResistorPage::readButton() const
{
    return m_ui->cmdReadRSense;
}

QPushButton *SenseResistorPage::writeButton() const
{
    return m_ui->cmdWriteRSense;
}
