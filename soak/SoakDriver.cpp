#include "SoakDriver.h"

#include "AlarmMonitor.h"
#include "AlarmNoticeBar.h"
#include "DataLog.h"
#include "LogCheck.h"
#include "LogFormat.h"
#include "SoakPrompts.h"
#include "Watchdog.h"
#include "frmKR7400.h"
#include "rvlink32_sim.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

constexpr int kStepMs = 250;
// Memory growth counts from the end of the warm-up, or from a third into a shorter run.
constexpr qint64 kWarmUpMs = 3 * 60 * 1000;
constexpr double kShortRunWarmUpShare = 1.0 / 3;
// Lines a crash may cost: those recorded since the last write to the file, at most the
// recording's first line and 50 more before the first write, 50 after it.
constexpr qsizetype kMaxPending = DataLog::FlushLines;

const QString kSecond = QStringLiteral("1 秒");
const QString kFastest = QStringLiteral("最高速");

void print(const QString &text)
{
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

SoakDriver::SoakDriver(frmKR7400 &window, SoakPrompts &prompts, Watchdog &watchdog,
                       SoakReport &report, Options options)
    : QObject(&window), m_window(window), m_prompts(prompts), m_watchdog(watchdog),
      m_report(report), m_options(std::move(options)), m_random(m_options.seed)
{
    connect(&m_window.dataLog(), &DataLog::lineRecorded, this, [this](const QString &line) {
        if (m_report.recordings.isEmpty() || !m_recording)
            m_report.problems.append(QStringLiteral("a line was recorded outside a recording"));
        else
            expectLine(line);
    });
    switchAlarmsOn();
    m_step.setInterval(kStepMs);
    connect(&m_step, &QTimer::timeout, this, &SoakDriver::step);
    m_elapsed.start();
    m_step.start();
    m_nextIntervalAt = uniform(15, 40);
    setInterval(kSecond);
    startRecording();
}

void SoakDriver::switchAlarmsOn()
{
    // Alarms that fire and re-arm all through the run, on every sample of the fastest mode
    // too; none stops the recording, since the soak counts that as a fault. The desktop
    // notification goes to whatever session bus there is, or nowhere.
    const auto alarm = [](const char *text, double hold, unsigned actions) {
        Alarm made{*AlarmCondition::parse(QString::fromLatin1(text)), actions};
        made.condition.holdSeconds = hold;
        return made;
    };
    AlarmList list;
    list.alarms = {alarm("voltage>1.2", 1, NoticeAction),
                   alarm("voltage<1.2", 1, NoticeAction | DesktopAction),
                   alarm("current>0", 2, NoticeAction | SoundAction),
                   alarm("temperature>-40", 0, NoticeAction),
                   alarm("elapsed>30", 5, NoticeAction),
                   alarm("phase-ended", 0, NoticeAction)};
    m_window.alarms().setList(list);
}

QString SoakDriver::normalScenario(double speed)
{
    return QStringLiteral("speed %1\nport serial 1 ready\nmonitor\n").arg(speed);
}

template <class T> T *SoakDriver::widget(const char *name)
{
    T *found = m_window.findChild<T *>(QString::fromLatin1(name));
    if (!found) {
        print(QStringLiteral("soak: the window has no %1").arg(QString::fromLatin1(name)));
        std::abort();
    }
    return found;
}

void SoakDriver::count(const QString &action)
{
    ++m_report.actions[action];
    // Each action runs the program's handlers to their end before the call returns, so the
    // processor time since the last mark is what the program spent on it.
    const std::int64_t now = threadCpuMs();
    std::int64_t &slowest = m_report.slowestActionMs[action];
    slowest = std::max(slowest, now - m_actionMarkMs);
    m_actionMarkMs = now;
}

double SoakDriver::uniform(double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(m_random);
}

bool SoakDriver::chance(double probability)
{
    return uniform(0, 1) < probability;
}

void SoakDriver::step()
{
    if (m_finishing)
        return;
    m_actionMarkMs = threadCpuMs();
    const double now = m_elapsed.elapsed() / 1000.0;
    if (now >= m_options.minutes * 60) {
        finish();
        return;
    }
    if (m_recording && !m_window.dataLog().recording()) {
        m_report.problems.append(QStringLiteral("recording stopped by itself at %1 s").arg(now));
        m_recording = false;
    }
    faultSchedule();
    userActions();
    if (now >= m_nextCheckAt) {
        m_nextCheckAt = now + 10;
        checkPending();
    }
    if (now >= m_nextMemoryAt) {
        m_nextMemoryAt = now + 10;
        sampleMemory();
    }
    if (now >= m_nextProgressAt) {
        m_nextProgressAt = now + 60;
        progress();
    }
}

void SoakDriver::faultSchedule()
{
    const double now = m_elapsed.elapsed() / 1000.0;
    if (m_fault != Fault::None) {
        if (now < m_faultEndsAt)
            return;
        m_fault = Fault::None;
        loadScenario(normalScenario(m_options.speed));
        count(QStringLiteral("fault ended"));
        m_nextFaultAt = now + uniform(5, 15);
        return;
    }
    if (now < m_nextFaultAt)
        return;
    const Fault faults[] = {Fault::Away, Fault::Shorted, Fault::PresenceOff, Fault::SecondMonitor,
                            Fault::NoAdapter};
    const auto pick = std::uniform_int_distribution<int>(0, std::size(faults) - 1)(m_random);
    startFault(faults[pick], uniform(3, 15));
}

void SoakDriver::startFault(Fault fault, double seconds)
{
    const double speed = m_options.speed;
    QString scenario = QStringLiteral("speed %1\n").arg(speed);
    QString name;
    switch (fault) {
    case Fault::Away:
        // Leaves a second from now and comes back by itself before the fault ends.
        scenario += QStringLiteral("port serial 1 ready\nmonitor\naway %1 %2\n")
                        .arg(speed)
                        .arg(speed * std::max(2.0, seconds - 1));
        name = QStringLiteral("device away and back");
        break;
    case Fault::Shorted:
        scenario += QStringLiteral("port serial 1 shorted\nmonitor\n");
        name = QStringLiteral("bus shorted");
        break;
    case Fault::PresenceOff:
        scenario += QStringLiteral("port serial 1 ready presence=off\nmonitor\n");
        name = QStringLiteral("no presence pulse");
        break;
    case Fault::SecondMonitor:
        scenario +=
            QStringLiteral("port serial 1 ready\nmonitor\nmonitor rom=51A1B2C3D4E5F6 cell=rest\n");
        name = QStringLiteral("second monitor");
        break;
    case Fault::NoAdapter:
        scenario += QStringLiteral("port serial 1 absent\n");
        name = QStringLiteral("no adapter on the port");
        break;
    case Fault::None:
        return;
    }
    m_fault = fault;
    m_faultEndsAt = m_elapsed.elapsed() / 1000.0 + seconds;
    ++m_report.faults[name];
    loadScenario(scenario);
    count(QStringLiteral("fault: ") + name);
}

void SoakDriver::loadScenario(const QString &text)
{
    char error[256] = {};
    if (RvSimLoadScenarioText(text.toUtf8().constData(), "soak", error, sizeof error) != 1)
        m_report.problems.append(QStringLiteral("scenario refused: %1").arg(error));
}

void SoakDriver::clickTab(const char *tabWidget, int index)
{
    auto *tabs = widget<QTabWidget>(tabWidget);
    if (tabs->count() > 0)
        tabs->setCurrentIndex(index % tabs->count());
}

void SoakDriver::userActions()
{
    const double now = m_elapsed.elapsed() / 1000.0;
    if (chance(0.1)) {
        clickTab("MainTab", std::uniform_int_distribution<int>(0, 9)(m_random));
        count(QStringLiteral("main tab clicked"));
    }
    if (chance(0.05)) {
        clickTab("PackInfoTab", std::uniform_int_distribution<int>(0, 9)(m_random));
        count(QStringLiteral("pack information tab clicked"));
    }
    if (chance(0.1)) {
        clickTab("DataLogTab", std::uniform_int_distribution<int>(0, 9)(m_random));
        count(QStringLiteral("chart/log tab clicked"));
    }
    if (chance(0.03)) {
        widget<QTabWidget>("MainTab")->setCurrentWidget(widget<QWidget>("tabPackInfo"));
        widget<QTabWidget>("PackInfoTab")->setCurrentWidget(widget<QWidget>("tabDeviceSelect"));
        widget<QPushButton>("cmdFindKIV")->click();
        count(QStringLiteral("search button clicked"));
    }
    if (chance(0.005)) {
        // The port dialog is answered with Cancel; the program then searches the bus again.
        widget<QAction>("mnuChoosePort")->trigger();
        count(QStringLiteral("port dialog opened and cancelled"));
    }
    if (chance(0.01)) {
        widget<QPushButton>("cmdClearCharts")->click();
        count(QStringLiteral("charts cleared"));
    }
    if (now >= m_nextIntervalAt) {
        m_nextIntervalAt = now + uniform(15, 40);
        setInterval(m_fastest ? kSecond : kFastest);
    }
    if (now >= m_nextRecordingAt) {
        if (m_recording)
            stopRecording();
        startRecording();
    }
}

void SoakDriver::setInterval(const QString &text)
{
    auto *box = widget<QComboBox>("cmbInterval");
    const int index = box->findText(text);
    if (index < 0) {
        m_report.problems.append(QStringLiteral("the interval list lacks %1").arg(text));
        return;
    }
    box->setCurrentIndex(index);
    m_fastest = text == kFastest;
    count(QStringLiteral("interval set to ") + text);
    if (m_recording && !m_report.recordings.isEmpty())
        ++(m_fastest ? m_report.recordings.last().fastestTurns
                     : m_report.recordings.last().secondTurns);
}

void SoakDriver::startRecording()
{
    const double now = m_elapsed.elapsed() / 1000.0;
    m_nextRecordingAt = now + uniform(60, 150);
    SoakReport::Recording recording;
    recording.base =
        QDir(m_options.logFolder)
            .filePath(QStringLiteral("記録 %1 回目").arg(m_report.recordings.size() + 1));
    (m_fastest ? recording.fastestTurns : recording.secondTurns) = 1;
    recording.expectedFile =
        QDir(m_options.expectedFolder)
            .filePath(QStringLiteral("%1.txt").arg(m_report.recordings.size() + 1));
    m_expected.close();
    m_expected.setFileName(recording.expectedFile);
    if (!m_expected.open(QIODevice::WriteOnly | QIODevice::Truncate))
        m_report.problems.append(QStringLiteral("cannot keep the expected lines in ") +
                                 recording.expectedFile);
    m_report.recordings.append(recording);
    expectLine(LogFormat::Header());
    m_report.recordings.last().lines = 0;
    auto *name = widget<QLineEdit>("txtLogFile");
    name->selectAll();
    name->insert(QDir::toNativeSeparators(recording.base));
    m_recording = true;
    widget<QPushButton>("cmdStartLogging")->click();
    count(QStringLiteral("recording started"));
    if (!m_window.dataLog().recording()) {
        m_report.problems.append(QStringLiteral("the record button did not start a recording"));
        m_recording = false;
    }
}

void SoakDriver::stopRecording()
{
    widget<QPushButton>("cmdStartLogging")->click();
    m_recording = false;
    count(QStringLiteral("recording stopped"));
    if (m_window.dataLog().recording())
        m_report.problems.append(QStringLiteral("the record button did not stop the recording"));
}

void SoakDriver::expectLine(const QString &line)
{
    bool encodable = false;
    const QByteArray bytes = LogFormat::Encode(line, &encodable);
    if (m_expected.write(bytes) != bytes.size())
        m_report.problems.append(QStringLiteral("cannot keep an expected line in ") +
                                 m_expected.fileName());
    ++m_report.recordings.last().lines;
}

void SoakDriver::checkPending()
{
    if (!m_recording || m_report.recordings.isEmpty())
        return;
    const SoakReport::Recording &recording = m_report.recordings.last();
    m_expected.flush();
    const LogCheck::Result result =
        LogCheck::compare(LogCheck::read(recording.base),
                          LogCheck::readExpected(recording.expectedFile), false, kMaxPending);
    ++m_report.pendingChecks;
    count(QStringLiteral("soak: files checked while recording"));
    m_report.longestPending = std::max(m_report.longestPending, result.pending);
    for (const QString &problem : result.problems)
        m_report.problems.append(recording.base + QStringLiteral(" while recording: ") + problem);
}

void SoakDriver::sampleMemory()
{
    // Growth counts from the end of the warm-up: by then the windows, charts and the
    // sanitizer's quarantine of freed memory have reached their working size.
    const qint64 warmUpMs = std::min<qint64>(
        kWarmUpMs, static_cast<qint64>(m_options.minutes * 60000 * kShortRunWarmUpShare));
    if (m_elapsed.elapsed() < warmUpMs)
        return;
    const double seconds = m_elapsed.elapsed() / 1000.0;
    m_report.heap.add(seconds, liveHeapKb());
    m_report.resident.add(seconds, residentKb());
}

void SoakDriver::progress()
{
    qsizetype lines = 0;
    for (const SoakReport::Recording &recording : m_report.recordings)
        lines += recording.lines;
    int faults = 0;
    for (int n : m_report.faults)
        faults += n;
    print(QStringLiteral("soak: %1 min: %2 recordings, %3 lines, %4 faults, %5 messages, "
                         "heap %6 MB, RSS %7 MB, longest stall %8 ms (busy %9 ms), "
                         "%10 problems")
              .arg(m_elapsed.elapsed() / 60000.0, 0, 'f', 1)
              .arg(m_report.recordings.size())
              .arg(lines)
              .arg(faults)
              .arg(m_prompts.total())
              .arg(liveHeapKb() / 1024.0, 0, 'f', 1)
              .arg(residentKb() / 1024.0, 0, 'f', 1)
              .arg(m_watchdog.longestStallMs())
              .arg(m_watchdog.longestBusyStallMs())
              .arg(m_report.problems.size()));
}

void SoakDriver::finish()
{
    // Back to a healthy board and the usual interval; a clean stop must lose nothing.
    m_finishing = true;
    if (m_fault != Fault::None)
        loadScenario(normalScenario(m_options.speed));
    m_fault = Fault::None;
    setInterval(kSecond);
    if (m_recording)
        stopRecording();
    // The program must find the board again by itself and read it.
    QTimer::singleShot(15000, this, &SoakDriver::finishAfterRecovery);
}

void SoakDriver::finishAfterRecovery()
{
    auto *tabs = widget<QTabWidget>("MainTab");
    const int before = tabs->currentIndex();
    tabs->setCurrentIndex((before + 1) % tabs->count());
    const bool tabFollows = tabs->currentIndex() == (before + 1) % tabs->count();
    const bool warningGone = !widget<QWidget>("framNoKIV")->isVisible();
    const bool timersRun = m_window.ReadTimer.isActive() && m_window.LogTimer.isActive();
    // Wall-time stalls also count a busy machine; the loop's own processor time does not.
    m_report.responsive = m_window.isVisible() && tabFollows && timersRun && warningGone &&
                          m_watchdog.longestBusyStallMs() < 10000;
    if (!warningGone)
        m_report.problems.append(QStringLiteral("the device was not read again after the faults"));
    if (!timersRun)
        m_report.problems.append(QStringLiteral("the refresh or the sampling timer stopped"));
    // A last recording ended by closing the window: closing must lose nothing either.
    startRecording();
    QTimer::singleShot(5500, this, &SoakDriver::closeProgram);
}

void SoakDriver::closeProgram()
{
    sampleMemory();
    m_report.longestStallMs = m_watchdog.longestStallMs();
    m_report.longestBusyStallMs = m_watchdog.longestBusyStallMs();
    m_report.seconds = m_elapsed.elapsed() / 1000.0;
    m_report.actions[QStringLiteral("alarm notice shown")] =
        int(widget<AlarmNoticeBar>("framAlarmNotice")->notices().size());
    m_step.stop();
    widget<QAction>("mnuFileExit")->trigger();
    m_recording = false;
    m_expected.close();
    m_report.closedCleanly = !m_window.isVisible();
}
