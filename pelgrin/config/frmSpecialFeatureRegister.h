#pragma once

#include "RegisterDialog.h"

#include <memory>

namespace Ui {
class frmSpecialFeatureRegister;
}

// The POR and PIO bits of the special feature register (0x08) as named choices. The register
// has no EEPROM copy.
class frmSpecialFeatureRegister : public RegisterDialog
{
    Q_OBJECT

public:
    frmSpecialFeatureRegister(DeviceState &state, VemlinkBus &bus, Prompts &prompts,
                              QWidget *parent = nullptr);
    ~frmSpecialFeatureRegister() override;

    // Fills the selectors and shows the register.
    void Form_Load();

    void cmdRead_Click();
    // Writes POR and PIO from the selectors, keeping bits 0 to 5 as the device holds them,
    // then shows what the device holds.
    void cmdWrite_Click();
    void cmdDone_Click();

private:
    void showBits();

    std::unique_ptr<Ui::frmSpecialFeatureRegister> m_ui;
};
