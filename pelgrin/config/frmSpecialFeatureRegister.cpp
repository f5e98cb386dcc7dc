#include "frmSpecialFeatureRegister.h"

#include "ui_frmSpecialFeatureRegister.h"

#include "ChoiceBox.h"
#include "DeviceMap.h"
#include "DeviceState.h"
#include "Read_Write.h"
#include "RegisterChoice.h"
#include "WaitCursor.h"

using namespace RegisterChoices;

namespace {

// Bits 0 to 5: everything but POR and PIO.
constexpr int KeptBits = 0x3F;

} // namespace

frmSpecialFeatureRegister::frmSpecialFeatureRegister(DeviceState &state, VemlinkBus &bus,
                                                     Prompts &prompts, QWidget *parent)
    : RegisterDialog(state, bus, prompts, parent),
      m_ui(std::make_unique<Ui::frmSpecialFeatureRegister>())
{
    m_ui->setupUi(this);
    setResponseLabel(*m_ui->lblMSTR);
    onClick(*m_ui->cmdRead, [this] { cmdRead_Click(); });
    onClick(*m_ui->cmdWrite, [this] { cmdWrite_Click(); });
    onClick(*m_ui->cmdDone, [this] { cmdDone_Click(); });
}

frmSpecialFeatureRegister::~frmSpecialFeatureRegister() = default;

void frmSpecialFeatureRegister::Form_Load()
{
    m_ui->cmbPOR->clear();
    m_ui->cmbPOR->addItems(POR.items());
    m_ui->cmbPIO->clear();
    m_ui->cmbPIO->addItems(PIO.items());
    cmdRead_Click();
}

void frmSpecialFeatureRegister::cmdRead_Click()
{
    readRegister(DeviceMap::SpecialFeatureAddress);
    showBits();
}

void frmSpecialFeatureRegister::cmdWrite_Click()
{
    const WaitCursor wait;
    readRegister(DeviceMap::SpecialFeatureAddress);
    int value = RegisterValue & KeptBits;
    value = POR.applyTo(value, m_ui->cmbPOR->currentText());
    value = PIO.applyTo(value, m_ui->cmbPIO->currentText());
    RegisterValue = static_cast<std::uint16_t>(value);
    m_state.WriteBuffer(DeviceMap::SpecialFeatureAddress) = RegisterValue;
    Read_Write::WriteMemory(m_state, m_bus, DeviceMap::SpecialFeatureAddress, 1);
    cmdRead_Click();
}

void frmSpecialFeatureRegister::cmdDone_Click()
{
    close();
}

void frmSpecialFeatureRegister::showBits()
{
    ShowChoice(*m_ui->cmbPOR, POR.textFor(RegisterValue));
    ShowChoice(*m_ui->cmbPIO, PIO.textFor(RegisterValue));
}
