#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class SenseResistorPage;
}
struct DeviceState;
class Prompts;
class QLineEdit;
class QPushButton;
class QRadioButton;
class PeriodicTimer;
class VemlinkBus;
class frmFindSenseResistor;

// The "センス抵抗" page: which resistor the board measures with, its value in milliohms, and
// the byte at 0x34 of EEPROM block 1 that stores the choice in the device. SenseResistance
// follows what the device holds after every read and every write.
class SenseResistorPage : public QWidget
{
    Q_OBJECT

public:
    // The refresh timer is stopped while the finder dialog is open.
    SenseResistorPage(DeviceState &state, VemlinkBus &bus, Prompts &prompts,
                      PeriodicTimer &readTimer, QWidget *parent = nullptr);
    ~SenseResistorPage() override;

    // Reads the stored byte into SenseResistance and the controls (start-up, a device that
    // comes back, the read button). Failures are shown to the user, never thrown.
    void cmdReadRSense_Click();
    // Stores the entered value, or the built-in choice, and reads back what the device holds.
    void cmdWriteRSense_Click();
    void cmdFindSenseResistor_Click();
    void optInternalResistor_Click();
    void optExternalResistor_Click();
    // Stores the shadow value of 0x34 into EEPROM; false when a step failed (already shown).
    bool CopyRSensetoEEPROM();
    // The value text as the device last reported it (SenseResistance), whatever was typed.
    void showSenseResistance();

    QRadioButton *internalOption() const;
    QRadioButton *externalOption() const;
    QLineEdit *senseResistorText() const;
    QPushButton *findButton() const;
    QPushButton *readButton() const;
    QPushButton *writeButton() const;
    frmFindSenseResistor &finder();

private:
    void readRSense();
    void writeRSense();
    void findSenseResistor();
    // False when the entered external value was refused (already shown and reset).
    bool acceptExternalEntry();
    void refuseEntry();
    void applyVisibility();
    void selectOption(bool external);
    template <typename Action> void reportingFailures(Action action);

    std::unique_ptr<Ui::SenseResistorPage> m_ui;
    DeviceState &m_state;
    VemlinkBus &m_bus;
    Prompts &m_prompts;
    PeriodicTimer &m_readTimer;
    std::unique_ptr<frmFindSenseResistor> m_finder;
};
