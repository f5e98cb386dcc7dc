#include "frmKR7400.h"
#include "ui_frmKR7400.h"

#include "AlarmMonitor.h"
#include "AlarmNoticeBar.h"
#include "BatteryCheckPage.h"
#include "BatteryDataPage.h"
#include "ChargeDischargePage.h"
#include "ChartKIV.h"
#include "Clock.h"
#include "CompareWindow.h"
#include "DBusDesktopNotifier.h"
#include "DataLog.h"
#include "DeviceDiscovery.h"
#include "DeviceMap.h"
#include "DeviceSelectPage.h"
#include "DeviceSetupPage.h"
#include "FastestAddressing.h"
#include "FuelGaugePage.h"
#include "GaugeLibrary.h"
#include "GaugeSession.h"
#include "InstanceLock.h"
#include "IntervalTable.h"
#include "KeychainSecretStore.h"
#include "Language.h"
#include "LogFilePage.h"
#include "LogViewer.h"
#include "MeasurementRefresh.h"
#include "MqttEditing.h"
#include "OffsetCalibration.h"
#include "PackInfoControls.h"
#include "Prompts.h"
#include "RegisterChoice.h"
#include "ResolveMqttSettings.h"
#include "RunningPhasePanel.h"
#include "SenseResistorPage.h"
#include "USB.h"
#include "USBTestPanel.h"
#include "WaitCursor.h"
#include "WindowPublishing.h"
#include "frmAbout.h"
#include "frmFuelGauge.h"
#include "frmSplash.h"
#include "frmUpdateACR.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

namespace {

// The lists are made when the boxes are filled, after the program's language is installed.
QStringList manufacturers()
{
    return {frmKR7400::tr("サンヨー"), frmKR7400::tr("松下"), frmKR7400::tr("ソニー"),
            frmKR7400::tr("東芝"), frmKR7400::tr("その他")};
}
QStringList chemistries()
{
    return {QStringLiteral("Ni-MH  1.2 V"), QStringLiteral("Li+ 3.7 V"),
            QStringLiteral("Li+ RCR-3V  3.0 V"), frmKR7400::tr("その他")};
}
const QStringList kOpcodes = {QStringLiteral("39h"), QStringLiteral("33h")};

// A selector kept in pack files: it shows its texts in the program's language and holds the
// Japanese source texts as item data, which pack files keep in either language.
void fillChoice(QComboBox *box, const RegisterChoice &choice)
{
    for (const char *text : {choice.setText, choice.clearText})
        box->addItem(QCoreApplication::translate("RegisterChoices", text), QString::fromUtf8(text));
}

constexpr int kTimerInterval = 1000;

} // namespace

frmKR7400::frmKR7400(USB &usb, Prompts &prompts, Clock &clock, InstanceLock &instanceLock,
                     frmSplash *splash, GaugeApi *gaugeLibrary)
    : ui(std::make_unique<Ui::frmKR7400>()), m_usb(usb), m_prompts(prompts), m_clock(clock),
      m_instanceLock(instanceLock), m_splash(splash)
{
    ui->setupUi(this);
    ui->framNoKIV->hide();
    createFuelGauge(gaugeLibrary);
    createPages();

    ReadTimer.setObjectName(QStringLiteral("ReadTimer"));
    LogTimer.setObjectName(QStringLiteral("LogTimer"));
    ReadTimer.setInterval(kTimerInterval);
    LogTimer.setInterval(kTimerInterval);
    connect(&ReadTimer, &PeriodicTimer::timeout, this, &frmKR7400::ReadTimer_Timer);
    connect(&LogTimer, &PeriodicTimer::timeout, this, &frmKR7400::LogTimer_Timer);

    auto *mnuFileOpenLog = new QAction(tr("記録ファイルを開く..."), this);
    mnuFileOpenLog->setObjectName(QStringLiteral("mnuFileOpenLog"));
    ui->mnuFile->insertAction(ui->mnuFileExit, mnuFileOpenLog);
    connect(mnuFileOpenLog, &QAction::triggered, this, &frmKR7400::mnuFileOpenLog_Click);
    auto *mnuFileCompare = new QAction(tr("記録を比較..."), this);
    mnuFileCompare->setObjectName(QStringLiteral("mnuFileCompare"));
    ui->mnuFile->insertAction(ui->mnuFileExit, mnuFileCompare);
    ui->mnuFile->insertSeparator(ui->mnuFileExit);
    connect(mnuFileCompare, &QAction::triggered, this, &frmKR7400::mnuFileCompare_Click);
    auto *mnuFileAlarms = new QAction(tr("アラーム..."), this);
    mnuFileAlarms->setObjectName(QStringLiteral("mnuFileAlarms"));
    ui->mnuFile->insertAction(ui->mnuFileExit, mnuFileAlarms);
    ui->mnuFile->insertSeparator(ui->mnuFileExit);
    connect(mnuFileAlarms, &QAction::triggered, this, &frmKR7400::mnuFileAlarms_Click);
    auto *mnuFileMqtt = new QAction(tr("MQTT 発行..."), this);
    mnuFileMqtt->setObjectName(QStringLiteral("mnuFileMqtt"));
    ui->mnuFile->insertAction(ui->mnuFileExit, mnuFileMqtt);
    ui->mnuFile->insertSeparator(ui->mnuFileExit);
    connect(mnuFileMqtt, &QAction::triggered, this, &frmKR7400::mnuFileMqtt_Click);
    connect(ui->mnuFileExit, &QAction::triggered, this, &frmKR7400::mnuFileExit_Click);
    connect(ui->mnuHelpAbout, &QAction::triggered, this, &frmKR7400::mnuHelpAbout_Click);
    connect(ui->mnuChoosePort, &QAction::triggered, this, &frmKR7400::mnuPreferences_Click);
    connect(ui->mnuAdapterTestPanel, &QAction::triggered, this,
            &frmKR7400::mnuAdapterTestPanel_Click);
    createLanguageMenu();
}

frmKR7400::~frmKR7400() = default;

void frmKR7400::createPages()
{
    m_batteryCheckPage = new BatteryCheckPage(ui->tabBatteryCheck);
    ui->tabBatteryCheckLayout->addWidget(m_batteryCheckPage);
    m_chargeDischargePage = new ChargeDischargePage(ui->tabChargeDischarge);
    ui->tabChargeDischargeLayout->addWidget(m_chargeDischargePage);
    m_deviceSelectPage = new DeviceSelectPage(ui->tabDeviceSelect);
    ui->tabDeviceSelectLayout->addWidget(m_deviceSelectPage);

    createDeviceSetupPage();
    m_discovery = std::make_unique<DeviceDiscovery>(*m_deviceSelectPage, m_usb, m_state, ReadTimer,
                                                    m_clock, [this] { UpdateSetup(); });
    connect(m_deviceSelectPage, &DeviceSelectPage::findRequested, this, &frmKR7400::RunDiscovery);
    connect(m_discovery.get(), &DeviceDiscovery::deviceChosen, m_gauge.get(),
            &GaugeSession::deviceChosen);
    m_senseResistorPage =
        new SenseResistorPage(m_state, m_usb, m_prompts, ReadTimer, ui->tabSenseResistor);
    ui->tabSenseResistorLayout->addWidget(m_senseResistorPage);
    createRecordPages();
    createCalibration();
    createPackInfo();

    MeasurementRefresh::Hooks hooks;
    hooks.fastestMode = [this] {
        return ui->cmbInterval->currentText() ==
               QCoreApplication::translate("IntervalTable", "最高速");
    };
    hooks.runDiscovery = [this] { RunDiscovery(); };
    hooks.rereadSenseResistor = [this] { ReadSenseResistor(); };
    hooks.setWarningVisible = [this](bool shown) {
        ui->framNoKIV->setVisible(shown);
        m_publishing->deviceMissing(shown);
    };
    hooks.ratedCapacity = [this] { return m_settings.RatedCapacity; };
    hooks.fastestSkipsRom = [this] { return FastestAddressing::skipRom(m_usb.FoundROMs); };
    hooks.measured = [this](bool fastest) {
        m_live.take(m_state, m_clock, fastest);
        m_gauge->measured(fastest);
    };
    m_refresh = std::make_unique<MeasurementRefresh>(
        m_state, m_usb, m_clock, *m_chargeDischargePage, *m_batteryCheckPage, std::move(hooks));
}

void frmKR7400::createFuelGauge(GaugeApi *gaugeLibrary)
{
    if (!gaugeLibrary) {
        m_ownGaugeLibrary = std::make_unique<GaugeLibrary>();
        gaugeLibrary = m_ownGaugeLibrary.get();
    }
    m_gauge = std::make_unique<GaugeSession>(m_state, m_usb, *gaugeLibrary);
    m_fuelGaugePage = new FuelGaugePage(ui->MainTab);
    ui->MainTab->insertTab(ui->MainTab->indexOf(ui->tabChargeDischarge) + 1, m_fuelGaugePage,
                           tr("残量計"));
    connect(m_gauge.get(), &GaugeSession::readingChanged, m_fuelGaugePage,
            [this] { m_fuelGaugePage->showReading(m_gauge->reading()); });
    connect(m_fuelGaugePage, &FuelGaugePage::settingsRequested, this,
            &frmKR7400::mnuFuelGauge_Click);
    m_fuelGaugePage->showReading(m_gauge->reading());
    auto *mnuFuelGauge = ui->mnuRegisters->addAction(tr("残量計の設定..."));
    mnuFuelGauge->setObjectName(QStringLiteral("mnuFuelGauge"));
    connect(mnuFuelGauge, &QAction::triggered, this, &frmKR7400::mnuFuelGauge_Click);
}

void frmKR7400::mnuFuelGauge_Click()
{
    ShowFuelGaugeDialog(*m_gauge, m_prompts, ReadTimer, m_settings.RatedCapacity, this);
}

void frmKR7400::createDeviceSetupPage()
{
    m_deviceSetupPage =
        new DeviceSetupPage(m_state, m_usb, m_prompts, ReadTimer, ui->tabDeviceSetup);
    ui->tabDeviceSetupLayout->addWidget(m_deviceSetupPage);
    // The page shows what the device holds each time it is chosen.
    connect(ui->mnuStatusRegister, &QAction::triggered, m_deviceSetupPage,
            &DeviceSetupPage::ShowStatusRegister);
    connect(ui->mnuSpecialFeatureRegister, &QAction::triggered, m_deviceSetupPage,
            &DeviceSetupPage::ShowSpecialFeatureRegister);
    connect(m_chargeDischargePage, &ChargeDischargePage::cmdTogglePIOClicked, m_deviceSetupPage,
            &DeviceSetupPage::cmdTogglePIO_Click);
    connect(m_chargeDischargePage, &ChargeDischargePage::cmdTogglePORClicked, m_deviceSetupPage,
            &DeviceSetupPage::cmdTogglePOR_Click);
}

void frmKR7400::UpdateSetup()
{
    m_deviceSetupPage->UpdateSetup();
}

void frmKR7400::createRecordPages()
{
    m_charts = std::make_unique<ChartKIV>(m_state);
    m_charts->setClock([this] { return m_clock.secondsSinceMidnight(); });
    ui->tabVoltageChartLayout->addWidget(
        m_charts->createView(ChartKIV::Chart::Voltage, m_prompts, ui->tabVoltageChart));
    ui->tabCurrentChartLayout->addWidget(
        m_charts->createView(ChartKIV::Chart::Current, m_prompts, ui->tabCurrentChart));
    ui->tabTempChartLayout->addWidget(
        m_charts->createView(ChartKIV::Chart::Temperature, m_prompts, ui->tabTempChart));
    ui->tabAccChartLayout->addWidget(
        m_charts->createView(ChartKIV::Chart::Charge, m_prompts, ui->tabAccChart));
    connect(ui->cmdClearCharts, &QPushButton::clicked, this,
            [this] { m_charts->cmdClearCharts_Click(); });

    m_logFilePage = new LogFilePage(ui->tabLogFile);
    ui->tabLogFileLayout->addWidget(m_logFilePage);
    connect(ui->DataLogTab, &QTabWidget::currentChanged, m_logFilePage,
            &LogFilePage::DataLogTab_Click);
    m_dataLog = std::make_unique<DataLog>(
        m_state, m_clock, m_prompts, *m_logFilePage,
        DataLog::Links{DataLog::TimerLink::to(LogTimer), DataLog::TimerLink::to(ReadTimer),
                       *ui->cmbInterval, [this] { m_charts->UpdateTrendCharts(); }});
    createAlarms();
}

void frmKR7400::createAlarms()
{
    m_alarmNotice = new AlarmNoticeBar(ui->centralwidget);
    ui->mainLayout->insertWidget(ui->mainLayout->indexOf(ui->framNoKIV) + 1, m_alarmNotice);
    m_runningPhase = new RunningPhasePanel(ui->tabDataLog);
    ui->tabDataLogLayout->insertWidget(1, m_runningPhase);
    m_desktopNotifier = std::make_unique<DBusDesktopNotifier>();
    m_alarms = std::make_unique<AlarmMonitor>(
        m_live, m_clock, *m_dataLog, *m_runningPhase, *m_alarmNotice,
        AlarmMonitor::Outlets{*m_desktopNotifier, [] { QApplication::beep(); }});
    connect(m_runningPhase, &RunningPhasePanel::alarmsClicked, this,
            &frmKR7400::mnuFileAlarms_Click);
    createPublishing();
}

void frmKR7400::createPublishing()
{
    m_secretStore = std::make_unique<KeychainSecretStore>();
    m_publishing = std::make_unique<WindowPublishing>(m_live, m_clock, *m_alarmNotice);
    WindowPublishing *publishing = m_publishing.get();
    connect(m_dataLog.get(), &DataLog::sampleTaken, publishing, &WindowPublishing::sampleTaken);
    connect(m_dataLog.get(), &DataLog::recordingStateChanged, publishing,
            &WindowPublishing::recordingChanged);
    connect(m_dataLog.get(), &DataLog::lineRecorded, publishing, &WindowPublishing::lineRecorded);
    connect(m_alarms.get(), &AlarmMonitor::happened, publishing, &WindowPublishing::happened);
}

void frmKR7400::publishThisRun(const MqttSettings &settings)
{
    m_mqttThisRun = settings;
}

void frmKR7400::tellNotice(const QString &text)
{
    m_alarmNotice->addNotice(QStringLiteral("%1　%2").arg(m_clock.timeOfDayText(), text));
}

void frmKR7400::startKeptPublishing()
{
    if (m_mqttThisRun) {
        startPublishing(*m_mqttThisRun, {});
        return;
    }
    const WindowMqttSettings kept = loadWindowMqttSettings();
    if (!kept.enabled) {
        m_publishing->stop();
        return;
    }
    // The secret store may take a moment to answer; the window does not wait for it.
    resolveMqttSettingsLater(kept, *m_secretStore, this,
                             [this](bool ok, const MqttSettings &settings, const QString &problem,
                                    const QStringList &warnings) {
                                 if (ok)
                                     startPublishing(settings, warnings);
                                 else
                                     tellNotice(problem);
                             });
}

void frmKR7400::startPublishing(MqttSettings settings, const QStringList &warnings)
{
    for (const QString &warning : warnings)
        tellNotice(warning);
    const QString rom = selectedRom();
    if (rom.isEmpty()) {
        tellNotice(tr("測定するデバイスが選ばれていないため、MQTT に発行しません。"
                      "デバイスを選んでから「ファイル」→「MQTT 発行...」で始めてください。"));
        return;
    }
    const IntervalRow *interval = IntervalTable::find(ui->cmbInterval->currentText());
    settings.expireAfterSeconds = MqttSettings::expireAfterFor(
        IntervalTable::sampleSeconds(interval ? *interval : IntervalTable::fallback()),
        settings.rateHz);
    QString problem;
    if (!m_publishing->start(settings, rom, &problem))
        tellNotice(problem);
}

void frmKR7400::mnuFileMqtt_Click()
{
    if (editMqtt(m_prompts, *m_secretStore, this)) {
        // What the user chose now replaces what the command line asked for.
        m_mqttThisRun.reset();
        startKeptPublishing();
    }
}

QString frmKR7400::selectedRom() const
{
    const int selected = m_state.SelectedDevice;
    if (selected < DeviceMap::FirstDevice || selected > DeviceMap::LastDevice)
        return {};
    const std::size_t position = m_state.DeviceROMIndex(selected);
    if (position == 0 || position >= m_usb.FoundROMs.size())
        return {};
    return RomText(m_usb.FoundROMs.at(position));
}

void frmKR7400::createPackInfo()
{
    m_batteryDataPage = new BatteryDataPage(ui->tabBatteryData);
    ui->tabBatteryDataLayout->addWidget(m_batteryDataPage);
    const PackInfoControls::Controls controls{
        .PackInfoTab = *ui->PackInfoTab,
        .cmdSaveSetup = *ui->cmdSaveSetup,
        .cmdLoadSetup = *ui->cmdLoadSetup,
        .cmdLoadDefaults = *ui->cmdLoadDefaults,
        .cmdFindKIV = *m_deviceSelectPage->findButton(),
        .cmbPMOD = *m_deviceSetupPage->cmbPMOD(),
        .cmbRNAOP = *m_deviceSetupPage->cmbRNAOP(),
        .cmbUVEN = *m_deviceSetupPage->cmbUVEN(),
        .optInternalResistor = *m_senseResistorPage->internalOption(),
        .optExternalResistor = *m_senseResistorPage->externalOption(),
        .txtSenseResistor = *m_senseResistorPage->senseResistorText(),
        .cmdReadRSense = *m_senseResistorPage->readButton(),
        .cmdWriteRSense = *m_senseResistorPage->writeButton(),
        .cmdFindSenseResistor = *m_senseResistorPage->findButton(),
        .cmbManufacturer = *m_batteryDataPage->manufacturer(),
        .cmbChemistry = *m_batteryDataPage->chemistry(),
        .txtMonth = *m_batteryDataPage->month(),
        .txtDay = *m_batteryDataPage->day(),
        .txtYear = *m_batteryDataPage->year(),
        .txtScaler = *m_batteryDataPage->scaler(),
        .txtAccumulatedDischarge = *m_batteryDataPage->accumulatedDischarge()};
    m_packInfo = std::make_unique<PackInfoControls>(controls, *this, m_prompts, [this] {
        m_senseResistorPage->showSenseResistance();
        m_deviceSetupPage->ShowReportedPowerOn();
    });
    // The power-on defaults are read before the page's keyboard order is set.
    connect(m_packInfo.get(), &PackInfoControls::deviceSetupSelected, this,
            &frmKR7400::UpdateSetup);
}

void frmKR7400::createCalibration()
{
    m_calibration = std::make_unique<OffsetCalibration>(
        m_state, m_usb, m_prompts, m_clock,
        OffsetCalibration::Links{m_chargeDischargePage->framWaiting(),
                                 m_chargeDischargePage->lblWaiting(), *ui->MainTab, ReadTimer, this,
                                 &LogTimer});
    connect(m_chargeDischargePage, &ChargeDischargePage::cmdCalibrateOffsetClicked, this, [this] {
        m_calibration->cmdCalibrateOffset_Click();
        if (m_closeAfterCalibration)
            close();
    });
    connect(m_chargeDischargePage, &ChargeDischargePage::cmdSetICAClicked, this, [this] {
        cmdSetICA_Click(m_state, m_usb, m_prompts, ReadTimer, m_settings.RatedCapacity, this);
    });
}

void frmKR7400::setSplashStatus(const QString &text)
{
    if (m_splash)
        m_splash->setStatus(text);
    m_clock.processEvents();
}

frmKR7400::LoadResult frmKR7400::Form_Load()
{
    WaitCursor wait;
    if (!m_instanceLock.acquire()) {
        m_prompts.message(this, tr("プログラムを二度ロードできません。"),
                          tr("KR-7400 は既に開いています。"), Prompts::Icon::Warning);
        return LoadResult::Ended;
    }
    if (!takePort())
        return LoadResult::Ended;
    setSplashStatus(tr("ポートの初期化中．．．"));
    if (!connectAdapter())
        return LoadResult::Ended;
    setSplashStatus(tr("KR-7400 を初期化しています．．．"));
    RunDiscovery();
    PrepareCharts();
    LoadSettings();
    ReadSenseResistor();
    ReadTimer.start();
    LogTimer.start();
    FillComboBoxes();
    startKeptPublishing();
    return LoadResult::Running;
}

bool frmKR7400::takePort()
{
    // Held from here on by the adapter object too, which moves it at every port change.
    m_usb.setPortLock(&m_portLock);
    const RUVO port = m_usb.preferredPort();
    if (m_portLock.acquire(port.PortType, port.PortNum))
        return true;
    m_prompts.message(
        this,
        tr("アダプタのポート %1 は %2 が使っています。\r\n"
           "そのプログラムを終えてから、もう一度起動してください。")
            .arg(PortLock::portName(port.PortType, port.PortNum), m_portLock.holder()),
        {}, Prompts::Icon::Warning);
    return false;
}

bool frmKR7400::connectAdapter()
{
    while (!m_usb.Initialize()) {
        m_prompts.message(this, tr("USBを初期化できません。\r\n"
                                   "接続を確認しOKをクリックしてください。"));
        if (!m_usb.ShowPrefChoose(this))
            return false;
    }
    return true;
}

void frmKR7400::RunDiscovery()
{
    // Discovery enables the refresh again when it finishes.
    m_discovery->Run();
}

void frmKR7400::PrepareCharts()
{
    // Nothing has been measured yet: a sample now would be a 0 V point that the first reading
    // joins with a line straight up. The charts start empty and take the first refresh's
    // sample as their first point.
    for (auto chart : {ChartKIV::Chart::Voltage, ChartKIV::Chart::Current,
                       ChartKIV::Chart::Temperature, ChartKIV::Chart::Charge})
        if (TrendChart *view = m_charts->view(chart))
            view->resetZoom();
}

void frmKR7400::LoadSettings()
{
    m_settings = MenuKIV::LoadSettings();
    m_settingsLoaded = true;
}

void frmKR7400::SaveSettings()
{
    MenuKIV::SaveSettings(m_settings);
}

void frmKR7400::ReadSenseResistor()
{
    m_senseResistorPage->cmdReadRSense_Click();
}

void frmKR7400::FillComboBoxes()
{
    auto fill = [](QComboBox *box, const QStringList &items) {
        const QString text = box->currentText();
        box->addItems(items);
        if (box->isEditable())
            box->setCurrentText(text);
    };
    fill(ui->cmbInterval, IntervalTable::texts());
    fill(m_batteryDataPage->manufacturer(), manufacturers());
    fill(m_batteryDataPage->chemistry(), chemistries());
    fillChoice(m_deviceSetupPage->cmbPMOD(), RegisterChoices::PMOD);
    fill(m_deviceSetupPage->cmbRNAOP(), kOpcodes);
    fillChoice(m_deviceSetupPage->cmbUVEN(), RegisterChoices::UVEN);
}

void frmKR7400::ReadTimer_Timer()
{
    try {
        m_refresh->ReadTimer_Timer();
    } catch (const std::exception &error) {
        // An internal error must not end the program; say what happened and go on.
        const bool wasRunning = ReadTimer.isActive();
        ReadTimer.stop();
        m_prompts.message(this, QString::fromUtf8(error.what()), {}, Prompts::Icon::Critical);
        if (wasRunning)
            ReadTimer.start();
    }
}

void frmKR7400::LogTimer_Timer()
{
    m_dataLog->LogTimer_Timer();
}

void frmKR7400::mnuFileOpenLog_Click()
{
    if (m_logViewer == nullptr) {
        m_logViewer =
            new LogViewer(m_prompts, QFileInfo(m_logFilePage->logFileBase()).absolutePath(), this);
        m_logViewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_logViewer->show();
    m_logViewer->raise();
    m_logViewer->cmdOpen_Click();
}

void frmKR7400::mnuFileCompare_Click()
{
    if (m_compareWindow == nullptr) {
        m_compareWindow = new CompareWindow(
            m_prompts, QFileInfo(m_logFilePage->logFileBase()).absolutePath(), this);
        m_compareWindow->setAttribute(Qt::WA_DeleteOnClose);
        m_compareWindow->resize(1100, 800);
    }
    m_compareWindow->show();
    m_compareWindow->raise();
}

void frmKR7400::mnuFileAlarms_Click()
{
    m_alarms->editAlarms(m_prompts, this);
}

void frmKR7400::mnuFileExit_Click()
{
    close();
}

void frmKR7400::createLanguageMenu()
{
    // The menu and the languages' names read the same in both languages: whoever cannot read
    // the interface must still find the way to the other one.
    auto *mnuLanguage = new QMenu(QStringLiteral("表示言語 / Language"), this);
    mnuLanguage->setObjectName(QStringLiteral("mnuLanguage"));
    ui->menubar->insertMenu(ui->mnuHelp->menuAction(), mnuLanguage);
    auto *choices = new QActionGroup(mnuLanguage);
    const QString names[] = {QStringLiteral("日本語"), QStringLiteral("English")};
    const QStringList codes = Language::codes();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QString code = codes.at(i);
        QAction *choice = mnuLanguage->addAction(names[i]);
        choice->setObjectName(QStringLiteral("mnuLanguage_") + code);
        choice->setCheckable(true);
        choice->setChecked(code == Language::current());
        choices->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, code] { mnuLanguage_Click(code); });
    }
}

void frmKR7400::mnuLanguage_Click(const QString &code)
{
    Language::store(code);
    if (code == Language::current())
        return;
    // Texts are translated when the windows are made, so the change waits for the next start;
    // the message is in both languages, as the menu is.
    m_prompts.message(this,
                      QStringLiteral("表示言語は次回の起動時に切り替わります。\n"
                                     "The language changes when Pelgrin is started next time."),
                      {}, Prompts::Icon::Information);
}

void frmKR7400::mnuHelpAbout_Click()
{
    frmAbout about(this);
    m_prompts.exec(about);
}

void frmKR7400::mnuPreferences_Click()
{
    // No refresh may use the bus while the port is being changed.
    ReadTimer.stop();
    m_usb.ShowPrefChoose(this);
    findDeviceAgain();
}

// The port dialog or the test panel may have connected elsewhere and searched the bus
// again: the old selection points into a list that is gone, so find the device afresh.
// Discovery starts the refresh again when it is done.
void frmKR7400::findDeviceAgain()
{
    m_state.SelectedDevice = 0;
    m_state.DeviceROMIndex.fill(0);
    RunDiscovery();
}

void frmKR7400::mnuAdapterTestPanel_Click()
{
    // The calibration waits with events running; the panel's bytes must not enter its run.
    if (m_calibration->running()) {
        m_prompts.message(this,
                          tr("オフセット校正の実行中は、アダプタ・テストパネルを開けません。"));
        return;
    }
    // The user's bytes must not interleave with a refresh.
    ReadTimer.stop();
    if (m_testPanel) {
        m_testPanel->show();
        m_testPanel->raise();
        m_testPanel->activateWindow();
        return;
    }
    m_testPanel = new USBTestPanel(m_usb, this);
    // Modal, so nothing in this window starts the refresh while the panel is open.
    m_testPanel->setWindowModality(Qt::WindowModal);
    connect(m_testPanel, &USBTestPanel::closed, this, [this] {
        if (!m_unloaded)
            findDeviceAgain();
    });
    m_testPanel->show();
    m_testPanel->Form_Load();
    if (m_closeAfterPanelLoad)
        close();
}

void frmKR7400::closeEvent(QCloseEvent *event)
{
    // The calibration's finish step must run first, or the device may keep offset 0.
    if (m_calibration->running()) {
        m_closeAfterCalibration = true;
        event->ignore();
        return;
    }
    // Unloading would end the adapter connection the panel is making.
    if (m_testPanel && m_testPanel->loading()) {
        m_closeAfterPanelLoad = true;
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmKR7400::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_discovery->Stop();
    ReadTimer.stop();
    LogTimer.stop();
    // Lines recorded since the last flush are written, not lost with the window.
    m_dataLog->FinishOnClose();
    // After the recording's end has gone out: the board is then marked offline.
    m_publishing->stop();
    if (m_settingsLoaded)
        SaveSettings();
    m_usb.Unload();
    closeOtherWindows();
}

void frmKR7400::closeOtherWindows()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window != this && window->isVisible())
            window->close();
    }
}
