#include "frmStatusRegister.h"

#include "ui_frmStatusRegister.h"

#include "ChoiceBox.h"
#include "CopyBytestoEEPROM.h"
#include "DeviceMap.h"
#include "DeviceState.h"
#include "Read_Write.h"
#include "RegisterChoice.h"
#include "WaitCursor.h"

using namespace RegisterChoices;

frmStatusRegister::frmStatusRegister(DeviceState &state, VemlinkBus &bus, Prompts &prompts,
                                     QWidget *parent)
    : RegisterDialog(state, bus, prompts, parent), m_ui(std::make_unique<Ui::frmStatusRegister>())
{
    m_ui->setupUi(this);
    setResponseLabel(*m_ui->lblMSTR);
    onClick(*m_ui->cmdRead1, [this] { cmdRead1_Click(); });
    onClick(*m_ui->cmdCopy, [this] { cmdCopy_Click(); });
    onClick(*m_ui->cmdRecall, [this] { cmdRecall_Click(); });
    onClick(*m_ui->cmdCancel, [this] { cmdCancel_Click(); });
}

frmStatusRegister::~frmStatusRegister() = default;

void frmStatusRegister::Form_Load()
{
    m_ui->cmbPMOD->clear();
    m_ui->cmbPMOD->addItems(PMOD.items());
    m_ui->cmbRNAOP->clear();
    m_ui->cmbRNAOP->addItems(RNAOP.items());
    m_ui->cmbUVEN->clear();
    m_ui->cmbUVEN->addItems(UVEN.items());
    cmdRead1_Click();
}

void frmStatusRegister::cmdRead1_Click()
{
    readRegister(DeviceMap::StatusAddress);
    showBits();
}

void frmStatusRegister::cmdCopy_Click()
{
    const WaitCursor wait;
    readRegister(DeviceMap::StatusDefaultAddress);
    int value = RegisterValue;
    value = PMOD.applyTo(value, m_ui->cmbPMOD->currentText());
    value = RNAOP.applyTo(value, m_ui->cmbRNAOP->currentText());
    value = UVEN.applyTo(value, m_ui->cmbUVEN->currentText());
    RegisterValue = static_cast<std::uint16_t>(value);
    m_state.WriteBuffer(DeviceMap::StatusDefaultAddress) = RegisterValue;
    Read_Write::WriteMemory(m_state, m_bus, DeviceMap::StatusDefaultAddress, 1);
    CopyBytestoEEPROM(m_state, m_bus, DeviceMap::EEPROMBlock1Address,
                      {DeviceMap::StatusDefaultAddress}, CopyPolicy::Continue());
}

void frmStatusRegister::cmdRecall_Click()
{
    const WaitCursor wait;
    CopyBytestoEEPROM(m_state, m_bus, DeviceMap::EEPROMBlock1Address,
                      {DeviceMap::StatusDefaultAddress}, CopyPolicy::Continue());
    readRegister(DeviceMap::StatusDefaultAddress);
    showBits();
}

void frmStatusRegister::cmdCancel_Click()
{
    close();
}

void frmStatusRegister::showBits()
{
    ShowChoice(*m_ui->cmbPMOD, PMOD.textFor(RegisterValue));
    ShowChoice(*m_ui->cmbRNAOP, RNAOP.textFor(RegisterValue));
    ShowChoice(*m_ui->cmbUVEN, UVEN.textFor(RegisterValue));
}
