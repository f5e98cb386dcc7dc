#include "frmUpdateACR.h"

#include "ui_frmUpdateACR.h"

#include "Conversions.h"
#include "DeviceMap.h"
#include "DeviceState.h"
#include "NumberFormat.h"
#include "NumericValue.h"
#include "Prompts.h"
#include "Read_Write.h"
#include "Rounding.h"
#include "SingleValue.h"
#include "TimerPause.h"

#include <exception>

namespace {

// 32767 register steps of 6.25 uVh, in volt-hours x 1000 (so mAh once divided by ohms).
constexpr double LargestChargeVoltHours = 204.79375;

double numericValue(const QLineEdit &box)
{
    return NumericValue(box.text().toStdString());
}

} // namespace

frmUpdateACR::frmUpdateACR(DeviceState &state, VemlinkBus &bus, Prompts &prompts,
                           float &ratedCapacity, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmUpdateACR>()), m_state(state), m_bus(bus),
      m_prompts(prompts), m_ratedCapacity(ratedCapacity)
{
    m_ui->setupUi(this);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &frmUpdateACR::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &frmUpdateACR::cmdCancel_Click);
    Form_Load();
}

frmUpdateACR::~frmUpdateACR() = default;

float frmUpdateACR::ChargeLimit(float senseResistance)
{
    const float ohms = senseResistance > 0.0f ? senseResistance : DeviceMap::BuiltInSenseResistance;
    // Single precision, so the built-in resistor gives exactly 8191.75 and not 8191.7498...
    return NarrowToSingle(LargestChargeVoltHours / static_cast<double>(ohms));
}

void frmUpdateACR::Form_Load()
{
    m_ui->txtNewICA->setText(QString::fromStdString(FormatSingle(m_state.AccumulatedCharge, 0)));
    m_ui->txtBatteryCapacity->setText(QString::fromStdString(FormatSingle(m_ratedCapacity, 0)));
}

void frmUpdateACR::cmdOK_Click()
{
    limitNewCharge();
    try {
        // A failed write is not reported: the next refresh shows the register as it is.
        Read_Write::WriteAccumulatedCurrent(m_state, m_bus,
                                            ToSingle(numericValue(*m_ui->txtNewICA)));
    } catch (const std::exception &error) {
        // An internal error is shown; the dialog still ends as an OK does.
        m_prompts.message(this, QString::fromUtf8(error.what()), {}, Prompts::Icon::Critical);
    }
    const double capacity = numericValue(*m_ui->txtBatteryCapacity);
    if (capacity != 0.0)
        m_ratedCapacity = ToSingle(capacity);
    accept();
}

void frmUpdateACR::cmdCancel_Click()
{
    reject();
}

void frmUpdateACR::limitNewCharge()
{
    const double limit = ChargeLimit(m_state.SenseResistance);
    const double value = numericValue(*m_ui->txtNewICA);
    if (value > limit)
        m_ui->txtNewICA->setText(QString::fromStdString(FormatPlain(limit)));
    else if (value < -limit)
        m_ui->txtNewICA->setText(QString::fromStdString(FormatPlain(-limit)));
}

QLineEdit *frmUpdateACR::txtNewICA() const
{
    return m_ui->txtNewICA;
}

QLineEdit *frmUpdateACR::txtBatteryCapacity() const
{
    return m_ui->txtBatteryCapacity;
}

void cmdSetICA_Click(DeviceState &state, VemlinkBus &bus, Prompts &prompts,
                     PeriodicTimer &readTimer, float &ratedCapacity, QWidget *owner)
{
    const TimerPause pause(readTimer);
    frmUpdateACR dialog(state, bus, prompts, ratedCapacity, owner);
    prompts.exec(dialog);
}
