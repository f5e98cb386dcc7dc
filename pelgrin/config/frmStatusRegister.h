#pragma once

#include "RegisterDialog.h"

#include <memory>

namespace Ui {
class frmStatusRegister;
}

// The three configuration bits of the status register (0x01) and their power-on copy at 0x31
// in EEPROM block 1, as named choices.
class frmStatusRegister : public RegisterDialog
{
    Q_OBJECT

public:
    frmStatusRegister(DeviceState &state, VemlinkBus &bus, Prompts &prompts,
                      QWidget *parent = nullptr);
    ~frmStatusRegister() override;

    // Fills the selectors and shows the bits now in force.
    void Form_Load();

    // Shows the status register.
    void cmdRead1_Click();
    // Builds the power-on copy from the selectors on the byte the device holds, writes it and
    // stores it into EEPROM. The selectors keep the chosen texts.
    void cmdCopy_Click();
    // Stores the power-on copy into EEPROM and shows it.
    void cmdRecall_Click();
    void cmdCancel_Click();

private:
    void showBits();

    std::unique_ptr<Ui::frmStatusRegister> m_ui;
};
