#include "frmFindSenseResistor.h"

#include "ui_frmFindSenseResistor.h"

#include "Conversions.h"
#include "DeviceState.h"
#include "NumberFormat.h"
#include "NumericValue.h"
#include "Prompts.h"
#include "Read_Write.h"
#include "Rounding.h"
#include "SingleValue.h"

#include <exception>

namespace {

// One step of the current register, across the resistor.
constexpr double VoltsPerCurrentStep = 0.000015625;
// Below this magnitude the reading is noise, not a forced current.
constexpr float NoCurrentVolts = 0.0001f;

} // namespace

frmFindSenseResistor::frmFindSenseResistor(DeviceState &state, VemlinkBus &bus, Prompts &prompts,
                                           QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmFindSenseResistor>()), m_state(state),
      m_bus(bus), m_prompts(prompts)
{
    m_ui->setupUi(this);
    connect(m_ui->cmdCalculateResistor, &QPushButton::clicked, this, [this] {
        // An internal error of the bus layer is shown; the dialog stays usable.
        try {
            cmdCalculateResistor_Click();
        } catch (const std::exception &error) {
            m_prompts.message(this, QString::fromUtf8(error.what()), {}, Prompts::Icon::Critical);
        }
    });
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &frmFindSenseResistor::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &frmFindSenseResistor::cmdCancel_Click);
}

frmFindSenseResistor::~frmFindSenseResistor() = default;

void frmFindSenseResistor::Form_Load()
{
    OResistor = m_state.SenseResistance;
    m_ui->txtForcedCurrent->setText(QStringLiteral("1000"));
    m_ui->lblCurrentRegister->setText(QStringLiteral("0.00"));
    showResistor();
}

void frmFindSenseResistor::MeasureSenseVoltage()
{
    // A failed read leaves the copies of the last good read, which is what is shown then.
    Read_Write::ReadAllRegisters(m_state, m_bus);
    const int steps = CurrentRegisterSteps(m_state.RegCurrentMSB, m_state.RegCurrentLSB);
    m_MeasuredSenseVoltage = NarrowToSingle(steps * VoltsPerCurrentStep);
    // Shown in millivolts, as the unit beside it says.
    m_ui->lblCurrentRegister->setText(
        QString::fromStdString(FormatNumber(m_MeasuredSenseVoltage * 1000.0, 3)));
}

void frmFindSenseResistor::cmdCalculateResistor_Click()
{
    MeasureSenseVoltage();
    m_ForcedCurrent = ToSingle(NumericValue(m_ui->txtForcedCurrent->text().toStdString()) / 1000.0);
    if (m_ForcedCurrent == 0.0f) {
        m_prompts.message(this, tr("電流を0に出来ません。"));
        m_ui->txtForcedCurrent->setText(QStringLiteral("100"));
        return;
    }
    if (-NoCurrentVolts < m_MeasuredSenseVoltage && m_MeasuredSenseVoltage < NoCurrentVolts) {
        m_prompts.message(this, tr("電流は検出されませんでした。"));
        return;
    }
    // The sign stays: a discharge against a positive entry gives a negative value, which the
    // write refuses.
    OResistor = ToSingle(static_cast<double>(m_MeasuredSenseVoltage) / m_ForcedCurrent);
    showResistor();
}

void frmFindSenseResistor::cmdOK_Click()
{
    accept();
}

void frmFindSenseResistor::cmdCancel_Click()
{
    reject();
}

void frmFindSenseResistor::done(int result)
{
    Updated = result == QDialog::Accepted;
    QDialog::done(result);
}

void frmFindSenseResistor::showResistor()
{
    m_ui->lblResistor->setText(QString::fromStdString(FormatSingle(OResistor * 1000.0f, 2)));
}
