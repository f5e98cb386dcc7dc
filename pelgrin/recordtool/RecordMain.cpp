#include "RecordMain.h"

#include "AdapterLibrary.h"
#include "ConsolePrompts.h"
#include "ConsoleTranslation.h"
#include "DeviceChoice.h"
#include "DeviceState.h"
#include "FastestAddressing.h"
#include "IntervalTable.h"
#include "LogFileBase.h"
#include "LogFormat.h"
#include "MeasurementRead.h"
#include "MqttPublisher.h"
#include "PluralCount.h"
#include "PortLock.h"
#include "RecordCommandLine.h"
#include "RecordSession.h"
#include "RuntimeFolder.h"
#include "SamplePrinter.h"
#include "SignalPipe.h"
#include "StderrConsole.h"
#include "SystemClock.h"
#include "USB.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>

#ifndef PELGRIN_VERSION
#define PELGRIN_VERSION "0"
#endif

namespace {

constexpr int kNoAdapterOrDevice = 3;
constexpr int kStatusMilliseconds = 1000;

// Everything one run holds, in the order it is needed; the members go in reverse order, so
// the port is given up only after the adapter session has ended.
class RecordRun
{
public:
    RecordRun(const RecordOptions &options)
        : m_options(options), m_console(options.quiet), m_prompts(m_console),
          m_usb(m_library, m_prompts, m_clock)
    {
    }

    int exec();

private:
    bool takePort();
    bool connectAdapter();
    bool selectDevice();
    bool findDeviceAgain();
    RecordSession::Settings sessionSettings() const;
    int record();
    void say(const QString &text, bool failure);
    // The broker's client when --mqtt was given and it could be set up; else null.
    std::unique_ptr<MqttPublisher> startPublishing();
    // Three times the longest wait for a state (the interval or the rate's period), at least
    // a minute: a recorder cut off from the broker then shows as unavailable in Home
    // Assistant, while a slow interval does not.
    int expireAfterSeconds() const;
    // Makes the log file with its header before anything is recorded; false once said why.
    bool createLogFile(const QString &file);
    // The end line: the lines in the log file, and those a failed write kept out of it.
    void sayEnd(RecordSession &session);
    // --print; a reader that goes away ends the recording.
    void printLines(RecordSession &session, SamplePrinter &printer);
    static void publish(RecordSession &session, MqttPublisher &publisher);
    static QString publishingStatus(const MqttPublisher &publisher);

    const RecordOptions &m_options;
    StderrConsole m_console;
    ConsolePrompts m_prompts;
    SignalPipe m_signals;
    SystemClock m_clock;
    PortLock m_portLock;
    AdapterLibrary m_library;
    USB m_usb;
    DeviceState m_state;
    QString m_chosenRom;
};

bool RecordRun::takePort()
{
    const RUVO port = m_usb.preferredPort();
    if (m_portLock.acquire(port.PortType, port.PortNum))
        return true;
    m_console.error(QCoreApplication::translate(
                        "RecordMain", "ポート %1 は %2 が使っています。そのプログラムを終えてから、"
                                      "もう一度始めてください。")
                        .arg(PortLock::portName(port.PortType, port.PortNum), m_portLock.holder()));
    return false;
}

bool RecordRun::connectAdapter()
{
    // The adapter object says itself what went wrong; this line names the port it tried.
    if (m_usb.Initialize())
        return true;
    m_console.error(QCoreApplication::translate(
                        "RecordMain", "ポート %1 のアダプタに接続できません。--port で別のポートを"
                                      "指定できます。")
                        .arg(PortLock::portName(m_usb.Ruvo.PortType, m_usb.Ruvo.PortNum)));
    return false;
}

bool RecordRun::selectDevice()
{
    QString problem;
    if (!DeviceChoice::Select(m_usb.FoundROMs, m_options.device, m_state, &problem)) {
        m_console.error(problem);
        return false;
    }
    const auto position = m_state.DeviceROMIndex(m_state.SelectedDevice);
    m_chosenRom = RomText(m_usb.FoundROMs.at(position));
    if (!MeasurementRead::ReadSenseResistance(m_state, m_usb))
        m_console.error(QCoreApplication::translate(
            "RecordMain", "センス抵抗を読めません。0.025 Ω として記録します。"));
    return true;
}

bool RecordRun::findDeviceAgain()
{
    // The device left and may come back elsewhere on the list: it is found again by its ROM.
    if (!m_usb.VemlinkReset())
        return false;
    m_usb.SearchROM();
    QString problem;
    return DeviceChoice::Select(m_usb.FoundROMs, m_chosenRom, m_state, &problem);
}

RecordSession::Settings RecordRun::sessionSettings() const
{
    RecordSession::Settings settings;
    const QString base =
        m_options.fileBase.isEmpty() ? LogFormat::DefaultBase() : m_options.fileBase;
    settings.fileBase = LogFileBase::Unused(QDir::fromNativeSeparators(base));
    settings.interval = m_options.interval;
    settings.durationMs = m_options.durationMs;
    settings.stopWhen = m_options.stopWhen;
    settings.rescueFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return settings;
}

void RecordRun::say(const QString &text, bool failure)
{
    if (failure)
        m_console.error(text);
    else
        m_console.notice(text);
}

std::unique_ptr<MqttPublisher> RecordRun::startPublishing()
{
    if (!m_options.mqtt)
        return nullptr;
    MqttSettings settings = m_options.mqttSettings;
    settings.expireAfterSeconds = expireAfterSeconds();
    auto publisher = std::make_unique<MqttPublisher>(settings, m_chosenRom);
    // The broker's troubles are told but never end the recording.
    QObject::connect(publisher.get(), &MqttPublisher::notice, publisher.get(),
                     [this](const QString &text) { m_console.error(text); });
    QString problem;
    if (!publisher->start(&problem)) {
        m_console.error(problem + QLatin1Char(' ') +
                        QCoreApplication::translate("RecordMain", "MQTT なしで記録します。"));
        return nullptr;
    }
    return publisher;
}

void RecordRun::printLines(RecordSession &session, SamplePrinter &printer)
{
    QObject::connect(&session, &RecordSession::lineRecorded, &session,
                     [this, &printer, &session](const QString &line) {
                         if (printer.failed())
                             return;
                         printer.print(line);
                         // Its reader has gone (`| head -3`): the recording ends as on SIGTERM.
                         if (printer.failed())
                             QTimer::singleShot(0, &session, [this, &session] {
                                 m_console.notice(QCoreApplication::translate(
                                     "RecordMain", "標準出力が閉じられました。記録を終えます。"));
                                 session.stop(RecordSession::Done);
                             });
                     });
}

void RecordRun::publish(RecordSession &session, MqttPublisher &publisher)
{
    QObject::connect(&session, &RecordSession::sampled, &publisher, &MqttPublisher::publishSample);
    QObject::connect(&session, &RecordSession::happened, &publisher, &MqttPublisher::publishEvent);
    // While the board is away, its last values are no live data.
    QObject::connect(&session, &RecordSession::happened, &publisher,
                     [&publisher](const QString &kind) {
                         if (kind == QLatin1String("device-missing"))
                             publisher.setDeviceAvailable(false);
                         else if (kind == QLatin1String("device-back"))
                             publisher.setDeviceAvailable(true);
                     });
}

void RecordRun::sayEnd(RecordSession &session)
{
    const QString logFile = QDir::toNativeSeparators(session.recorder().LogFileName());
    const qint64 unwritten = session.linesUnwritten();
    if (unwritten == 0) {
        m_console.notice(QCoreApplication::translate("RecordMain",
                                                     "記録を終えました: %1 行、「%2」。", nullptr,
                                                     pluralCount(session.linesRecorded()))
                             .arg(session.linesRecorded())
                             .arg(logFile));
        return;
    }
    const QString inLog =
        QCoreApplication::translate("RecordMain", "記録を終えました: 「%1」に %2 行。", nullptr,
                                    pluralCount(session.linesRecorded() - unwritten))
            .arg(logFile)
            .arg(session.linesRecorded() - unwritten);
    const QString rescued =
        session.rescueFile().isEmpty()
            ? QCoreApplication::translate("RecordMain", "%1 行は書き込めませんでした。", nullptr,
                                          pluralCount(unwritten))
                  .arg(unwritten)
            : QCoreApplication::translate("RecordMain",
                                          "書き込めなかった %1 行は「%2」にあります。", nullptr,
                                          pluralCount(unwritten))
                  .arg(unwritten)
                  .arg(QDir::toNativeSeparators(session.rescueFile()));
    m_console.notice(inLog + QLatin1Char(' ') + rescued);
}

int RecordRun::expireAfterSeconds() const
{
    const IntervalRow &interval =
        m_options.interval ? *m_options.interval : IntervalTable::rows().constFirst();
    return MqttSettings::expireAfterFor(IntervalTable::sampleSeconds(interval),
                                        m_options.mqttSettings.rateHz);
}

bool RecordRun::createLogFile(const QString &file)
{
    QString reason;
    if (LogFileBase::Create(file, &reason))
        return true;
    m_console.error(
        QCoreApplication::translate("RecordMain", "記録ファイル「%1」を作成できません。理由: %2")
            .arg(QDir::toNativeSeparators(file), reason));
    return false;
}

QString RecordRun::publishingStatus(const MqttPublisher &publisher)
{
    return QCoreApplication::translate("RecordMain", "  MQTT %1、破棄 %2")
        .arg(publisher.connected() ? QCoreApplication::translate("RecordMain", "接続中")
                                   : QCoreApplication::translate("RecordMain", "未接続"))
        .arg(publisher.dropped());
}

int RecordRun::record()
{
    // Held from before the session so that it outlives it: the last events go out, then
    // "offline".
    std::unique_ptr<MqttPublisher> publisher;
    RecordSession::Settings settings = sessionSettings();
    settings.findDevice = [this] { return findDeviceAgain(); };
    settings.fastestSkipsRom = [this] { return FastestAddressing::skipRom(m_usb.FoundROMs); };
    const QString file = settings.fileBase + Recorder::Extension;
    if (!createLogFile(file))
        return RecordSession::RecordingFailed;
    RecordSession session(m_state, m_usb, m_clock, std::move(settings));
    SamplePrinter printer(m_options.print);
    printLines(session, printer);
    QObject::connect(&session, &RecordSession::said, &session,
                     [this](const QString &text, bool failure) { say(text, failure); });
    QObject::connect(&session, &RecordSession::finished, &session,
                     [](int code) { QCoreApplication::exit(code); });
    QObject::connect(&m_signals, &SignalPipe::stopRequested, &session,
                     [&session] { session.stop(RecordSession::Done); });
    QTimer status;
    QObject::connect(&status, &QTimer::timeout, &session, [this, &session, &publisher] {
        m_console.status(session.statusText() +
                         (publisher ? publishingStatus(*publisher) : QString()));
    });

    m_console.notice(
        QCoreApplication::translate("RecordMain",
                                    "%1 の KR-7400 %2 を「%3」に記録します。Ctrl-C で終わります。")
            .arg(PortLock::portName(m_usb.Ruvo.PortType, m_usb.Ruvo.PortNum), m_chosenRom,
                 QDir::toNativeSeparators(file)));
    // Started after that line, so that what the broker says follows it.
    publisher = startPublishing();
    if (publisher)
        publish(session, *publisher);
    session.start();
    status.start(kStatusMilliseconds);
    // A write that failed at the very start has already ended the session.
    const int code =
        session.finishedRunning() ? RecordSession::RecordingFailed : QCoreApplication::exec();
    status.stop();
    m_console.finish();
    sayEnd(session);
    if (publisher)
        m_console.notice(QCoreApplication::translate("RecordMain",
                                                     "MQTT: %1 件を送り、%2 件を破棄しました。",
                                                     nullptr, pluralCount(publisher->published()))
                             .arg(publisher->published())
                             .arg(publisher->dropped()));
    return code;
}

int RecordRun::exec()
{
    for (const QString &warning : m_options.warnings)
        m_console.error(warning);
    if (m_options.portType != 0)
        m_usb.usePort(m_options.portType, m_options.portNum);
    if (!takePort())
        return kNoAdapterOrDevice;
    if (!connectAdapter()) {
        m_usb.Unload();
        return kNoAdapterOrDevice;
    }
    int code = kNoAdapterOrDevice;
    if (m_signals.received() != 0)
        code = 0; // stopped while connecting: nothing was recorded, nothing is lost
    else if (selectDevice())
        code = record();
    m_usb.Unload();
    return code;
}

int printAndEnd(const RecordCommandLine &commandLine)
{
    std::FILE *stream = commandLine.exitCode() == 0 ? stdout : stderr;
    std::fputs(commandLine.output().toLocal8Bit().constData(), stream);
    std::fflush(stream);
    return commandLine.exitCode();
}

} // namespace

int RecordMain(int argc, char *argv[])
{
    RuntimeFolder::ensure();
    // A reader that closes the pipe must not kill the recording: the write fails instead,
    // and the recording ends with its file complete.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelgrin-record"));
    QCoreApplication::setOrganizationName(QStringLiteral("Pelgrin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PELGRIN_VERSION));
    InstallConsoleTranslation(app);

    const RecordCommandLine commandLine = RecordCommandLine::parse(QCoreApplication::arguments());
    if (commandLine.action() != RecordCommandLine::Action::Run)
        return printAndEnd(commandLine);
    const RecordOptions &options = commandLine.options();
    // The adapter library reads its scenario from its own variable at its first call.
    if (!options.scenario.isEmpty())
        qputenv("RVLINK32_SCENARIO", options.scenario.toLocal8Bit());
    RecordRun run(options);
    return run.exec();
}
