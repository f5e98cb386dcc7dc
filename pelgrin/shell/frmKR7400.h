#pragma once

#include "DeviceState.h"
#include "LiveFeed.h"
#include "MenuKIV.h"
#include "MqttSettings.h"
#include "PeriodicTimer.h"
#include "PortLock.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>

namespace Ui {
class frmKR7400;
}
class AlarmMonitor;
class AlarmNoticeBar;
class BatteryCheckPage;
class DesktopNotifier;
class RunningPhasePanel;
class BatteryDataPage;
class ChargeDischargePage;
class ChartKIV;
class DataLog;
class LogFilePage;
class SenseResistorPage;
class DeviceDiscovery;
class DeviceSetupPage;
class DeviceSelectPage;
class MeasurementRefresh;
class PackInfoControls;
class OffsetCalibration;
class Clock;
class InstanceLock;
class Prompts;
class USB;
class USBTestPanel;
class frmSplash;
class LogViewer;
class CompareWindow;
class FuelGaugePage;
class GaugeApi;
class GaugeSession;
class SecretStore;
class WindowPublishing;

// The main window: its load sequence brings up the adapter and the device, its timers
// drive measurement and logging, its unload ends the adapter connection.
class frmKR7400 : public QMainWindow
{
    Q_OBJECT

public:
    enum class LoadResult
    {
        Running,
        Ended
    };

    // Without a gauge library the window binds tarnell2_1 by file name itself.
    frmKR7400(USB &usb, Prompts &prompts, Clock &clock, InstanceLock &instanceLock,
              frmSplash *splash = nullptr, GaugeApi *gaugeLibrary = nullptr);
    ~frmKR7400() override;

    LoadResult Form_Load();
    void Form_Unload();

    void mnuFileOpenLog_Click();
    void mnuFileCompare_Click();
    void mnuFileAlarms_Click();
    // "ファイル" → "MQTT 発行...": the dialog, then publishing as it was left.
    void mnuFileMqtt_Click();
    // This run publishes with these settings (the command line's --mqtt) instead of the
    // kept ones; called before Form_Load.
    void publishThisRun(const MqttSettings &settings);
    void mnuFileExit_Click();
    void mnuHelpAbout_Click();
    void mnuPreferences_Click();
    void mnuAdapterTestPanel_Click();
    // Keeps the language for the next start and says so when it differs from this run's.
    void mnuLanguage_Click(const QString &code);
    void mnuFuelGauge_Click();
    void ReadTimer_Timer();
    void LogTimer_Timer();

    DeviceState &state() { return m_state; }
    USB &usb() { return m_usb; }
    bool settingsLoaded() const { return m_settingsLoaded; }
    KivSettings &settings() { return m_settings; }
    MeasurementRefresh &refresh() { return *m_refresh; }
    DeviceDiscovery &discovery() { return *m_discovery; }
    DataLog &dataLog() { return *m_dataLog; }
    AlarmMonitor &alarms() { return *m_alarms; }
    WindowPublishing &publishing() { return *m_publishing; }
    PackInfoControls &packInfo() { return *m_packInfo; }
    GaugeSession &gauge() { return *m_gauge; }
    LiveFeed &live() { return m_live; }
    void RunDiscovery();
    // Shows the status bits, their power-on copy and the PIO pin on the "デバイス設定" page.
    void UpdateSetup();

    PeriodicTimer ReadTimer;
    PeriodicTimer LogTimer;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setSplashStatus(const QString &text);
    bool takePort();
    bool connectAdapter();
    void PrepareCharts();
    void LoadSettings();
    void SaveSettings();
    void ReadSenseResistor();
    void FillComboBoxes();
    void createLanguageMenu();
    void closeOtherWindows();
    void createPages();
    void createRecordPages();
    void createAlarms();
    void createPublishing();
    // The ROM of the device the window measures; empty when none is chosen.
    QString selectedRom() const;
    // Publishing as the command line or the kept settings say, from the end of Form_Load.
    void startKeptPublishing();
    void startPublishing(MqttSettings settings, const QStringList &warnings);
    void tellNotice(const QString &text);
    void findDeviceAgain();
    void createCalibration();
    void createDeviceSetupPage();
    void createPackInfo();
    void createFuelGauge(GaugeApi *gaugeLibrary);

    std::unique_ptr<Ui::frmKR7400> ui;
    USB &m_usb;
    Prompts &m_prompts;
    Clock &m_clock;
    InstanceLock &m_instanceLock;
    // The adapter port, shared by lock with pelgrin-record.
    PortLock m_portLock;
    QPointer<frmSplash> m_splash;
    // Every refresh that measured the device, as one sample for the alarms, the running
    // phase and the broker.
    LiveFeed m_live;
    DeviceState m_state;
    // RatedCapacity (mAh; 0 until loaded, the charge meter then spans 2000) and StandardPower.
    KivSettings m_settings;
    BatteryCheckPage *m_batteryCheckPage = nullptr;
    ChargeDischargePage *m_chargeDischargePage = nullptr;
    DeviceSelectPage *m_deviceSelectPage = nullptr;
    SenseResistorPage *m_senseResistorPage = nullptr;
    DeviceSetupPage *m_deviceSetupPage = nullptr;
    std::unique_ptr<DeviceDiscovery> m_discovery;
    std::unique_ptr<ChartKIV> m_charts;
    LogFilePage *m_logFilePage = nullptr;
    std::unique_ptr<DataLog> m_dataLog;
    AlarmNoticeBar *m_alarmNotice = nullptr;
    RunningPhasePanel *m_runningPhase = nullptr;
    std::unique_ptr<DesktopNotifier> m_desktopNotifier;
    std::unique_ptr<AlarmMonitor> m_alarms;
    std::unique_ptr<WindowPublishing> m_publishing;
    std::unique_ptr<SecretStore> m_secretStore;
    std::optional<MqttSettings> m_mqttThisRun;
    QPointer<LogViewer> m_logViewer;
    QPointer<CompareWindow> m_compareWindow;
    BatteryDataPage *m_batteryDataPage = nullptr;
    std::unique_ptr<PackInfoControls> m_packInfo;
    std::unique_ptr<MeasurementRefresh> m_refresh;
    std::unique_ptr<GaugeApi> m_ownGaugeLibrary;
    std::unique_ptr<GaugeSession> m_gauge;
    FuelGaugePage *m_fuelGaugePage = nullptr;
    QPointer<USBTestPanel> m_testPanel;
    std::unique_ptr<OffsetCalibration> m_calibration;
    // The window was closed while the calibration ran; it closes once the run is over.
    bool m_closeAfterCalibration = false;
    bool m_closeAfterPanelLoad = false;
    bool m_settingsLoaded = false;
    bool m_unloaded = false;
};
