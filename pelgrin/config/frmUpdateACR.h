#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmUpdateACR;
}
struct DeviceState;
class Prompts;
class QLineEdit;
class PeriodicTimer;
class VemlinkBus;

// Sets the accumulated current register to the charge of a newly connected battery and,
// optionally, the battery's rated capacity. Built afresh for every opening; OK writes the
// charge, limited to what the register holds at the present sense resistor.
class frmUpdateACR : public QDialog
{
    Q_OBJECT

public:
    // ratedCapacity (mAh) changes only on OK with a capacity other than 0.
    frmUpdateACR(DeviceState &state, VemlinkBus &bus, Prompts &prompts, float &ratedCapacity,
                 QWidget *parent = nullptr);
    ~frmUpdateACR() override;

    // The largest charge, in mAh, the register holds at a sense resistance in ohms (guarded
    // as for every conversion): 32767 steps of 6.25 uVh.
    static float ChargeLimit(float senseResistance);

    void cmdOK_Click();
    void cmdCancel_Click();

    QLineEdit *txtNewICA() const;
    QLineEdit *txtBatteryCapacity() const;

private:
    void Form_Load();
    void limitNewCharge();

    std::unique_ptr<Ui::frmUpdateACR> m_ui;
    DeviceState &m_state;
    VemlinkBus &m_bus;
    Prompts &m_prompts;
    float &m_ratedCapacity;
};

// The "積算容量値の設定" button: the dialog with the refresh stopped while it is open.
void cmdSetICA_Click(DeviceState &state, VemlinkBus &bus, Prompts &prompts,
                     PeriodicTimer &readTimer, float &ratedCapacity, QWidget *owner);
