#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmFindSenseResistor;
}
struct DeviceState;
class Prompts;
class VemlinkBus;

// Works out the sense resistor from a known current forced through it and the voltage the
// device measures across it. The caller reads Updated and OResistor after it closes.
class frmFindSenseResistor : public QDialog
{
    Q_OBJECT

public:
    frmFindSenseResistor(DeviceState &state, VemlinkBus &bus, Prompts &prompts,
                         QWidget *parent = nullptr);
    ~frmFindSenseResistor() override;

    // Resets the dialog for a new opening: OResistor from SenseResistance, the entry boxes
    // to their first contents.
    void Form_Load();

    void cmdCalculateResistor_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // Ohms.
    float OResistor = 0.0f;
    // True when the last opening ended with OK; closing by the window frame counts as Cancel.
    bool Updated = false;

    float measuredSenseVoltage() const { return m_MeasuredSenseVoltage; }

private:
    void MeasureSenseVoltage();
    void showResistor();
    void done(int result) override;

    std::unique_ptr<Ui::frmFindSenseResistor> m_ui;
    DeviceState &m_state;
    VemlinkBus &m_bus;
    Prompts &m_prompts;
    float m_MeasuredSenseVoltage = 0.0f; // volts
    float m_ForcedCurrent = 0.0f;        // amperes
};
