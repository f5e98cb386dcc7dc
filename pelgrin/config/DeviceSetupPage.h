#pragma once

#include <QList>
#include <QWidget>

#include <memory>

namespace Ui {
class DeviceSetupPage;
}
struct DeviceState;
class Prompts;
class QComboBox;
class QLabel;
class PeriodicTimer;
class VemlinkBus;

// The "デバイス設定" page: the status bits now in force and the PIO pin beside selectors for
// the power-on copy of the status bits. Its name labels open the register dialogs, which run
// with the refresh timer stopped. The PIO and POR buttons of the meter page act through it.
class DeviceSetupPage : public QWidget
{
    Q_OBJECT

public:
    DeviceSetupPage(DeviceState &state, VemlinkBus &bus, Prompts &prompts, PeriodicTimer &readTimer,
                    QWidget *parent = nullptr);
    ~DeviceSetupPage() override;

    // Reads the status register, the special feature register and the power-on copy and shows
    // them; after a failed read the values last read are shown. Writes nothing to the device.
    void UpdateSetup();
    // Shows in the three selectors the power-on copy as UpdateSetup last showed it, without
    // reading the device; empties them while it has shown none.
    void ShowReportedPowerOn();

    // Each loads its dialog afresh and shows it modally; the refresh timer is stopped while it
    // is open and runs again when it closes, however it is closed.
    void ShowStatusRegister();
    void ShowSpecialFeatureRegister();

    void cmdTogglePIO_Click();
    void cmdTogglePOR_Click();

    QComboBox *cmbPMOD() const;
    QComboBox *cmbRNAOP() const;
    QComboBox *cmbUVEN() const;
    const QList<QLabel *> &lblSetup() const { return m_lblSetup; }
    const QList<QLabel *> &lblSetup1() const { return m_lblSetup1; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateSetup();
    void showPowerOn(int powerOn);
    template <typename Dialog> void showDialog();
    template <typename Action> void reportingFailures(Action action);

    std::unique_ptr<Ui::DeviceSetupPage> m_ui;
    DeviceState &m_state;
    VemlinkBus &m_bus;
    Prompts &m_prompts;
    PeriodicTimer &m_readTimer;
    QList<QLabel *> m_lblSetup;
    QList<QLabel *> m_lblSetup1;
    // The power-on copy the selectors were last set from, -1 before the first.
    int m_reportedPowerOn = -1;
};
