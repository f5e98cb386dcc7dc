/*
 * Runs one windowless recording. start() reads the device, opens the recorder with a time-of-day
 * stamp and starts the timers. A once-a-second refresh tick reads the device for the live path,
 * and a sampling tick adds a log line whenever the recorder says one is due; in the fastest mode
 * the sampling tick does both. watchSample reports clock moves and ended phases, and it ends the
 * run when a stop condition fires. As the recorder's host, the session notes failed writes, names
 * a rescue file in the rescue folder, and ends through stop(), which only acts on its first call.
 */
#include "RecordSession.h"

#include "Clock.h"
#include "DeviceState.h"
#include "IntervalTable.h"
#include "LogFormat.h"
#include "NumberFormat.h"
#include "PhaseText.h"
#include "PluralCount.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMetaMethod>
#include <QTimer>

#include <cmath>
#include <exception>

namespace {

// Also the shortest gap between two device searches in deviceMissing().
constexpr int kRefreshMilliseconds = 1000;

QString number(double value, int decimals)
{
    return QString::fromStdString(FormatNumber(value, decimals));
}

} // namespace

RecordSession::RecordSession(DeviceState &state, VemlinkBus &bus, Clock &clock, Settings settings,
                             QObject *parent)
    : QObject(parent), m_state(state), m_bus(bus), m_clock(clock), m_settings(std::move(settings)),
      m_recorder(state, *this)
{
    // fastest(), start() and samplingTick() dereference interval without checking it, so a null is
    // replaced by the table's first row here.
    if (!m_settings.interval)
        m_settings.interval = &IntervalTable::rows().constFirst();
    // fired.front().index is later used as an index into m_settings.stopWhen, so this list and the
    // one given to AlarmWatch must stay the same and in the same order.
    m_stopConditions.setConditions(m_settings.stopWhen);
    connect(&m_refreshTimer, &PeriodicTimer::timeout, this, &RecordSession::refreshTick);
    connect(&m_samplingTimer, &PeriodicTimer::timeout, this, &RecordSession::samplingTick);
    // Counts the line and keeps it, because lastStamp() and statusText() read these before the
    // signal is passed on.
    connect(&m_recorder, &Recorder::lineRecorded, this, [this](const QString &line) {
        ++m_lines;
        m_lastLine = line;
        emit lineRecorded(line);
    });
}

bool RecordSession::fastest() const
{
    return m_settings.interval->fastest;
}

void RecordSession::start()
{
    const bool measured = readDevice();
    // The duration is measured from here; checkDuration() does nothing until this timer is valid.
    m_elapsed.start();
    // The window starts every recording, the fastest one too, with the time of day.
    m_recorder.start(m_clock.timeOfDayText());
    // recording() is false when the first write fails; the host's writeFailed() has then queued a
    // stop.
    if (!m_recorder.recording())
        return; // the first write failed: stop() is on its way
    m_stopConditions.recordingStarted(m_live.last().seconds);
    // The first line is a logged sample like any other.
    tellSample();
    // Only a fresh measurement is watched; after a failed read the last sample stays, and it is
    // not judged again.
    if (measured)
        watchSample(m_live.last());
    // A stop condition can fire on the very first sample; stop() has then run, and no timer may
    // start after it.
    if (m_finished)
        return;
    m_samplingTimer.start(m_settings.interval->logTimerInterval);
    // In the fastest mode the sampling tick reads the device itself, so no refresh timer runs.
    if (!fastest())
        m_refreshTimer.start(kRefreshMilliseconds);
}

void RecordSession::refreshTick()
{
    if (readDevice())
        watchSample(m_live.last());
    checkDuration();
}

void RecordSession::samplingTick()
{
    if (fastest() && readDevice())
        watchSample(m_live.last());
    if (m_finished)
        return;
    // sampleDue() counts ticks, so a line is added only once ticksNeeded ticks have passed.
    if (m_recorder.sampleDue(m_settings.interval->ticksNeeded)) {
        m_recorder.addSample(fastest() ? LogFormat::FastestStamp(m_clock.secondsSinceMidnight())
                                       : m_clock.timeOfDayText());
        // addSample() can fail a write and stop the recorder; in that case nothing is published.
        if (m_recorder.recording())
            tellSample();
    }
    // With no refresh timer in the fastest mode, the duration is checked here, every millisecond.
    if (fastest())
        checkDuration();
}

bool RecordSession::readDevice()
{
    // Right after midnight the device settles; the last values stand meanwhile.
    if (m_clock.secondsSinceMidnight() < MeasurementRead::QuietSecondsAfterMidnight)
        return false;
    MeasurementRead::Outcome outcome = MeasurementRead::Outcome::NoPresence;
    try {
        // fastestSkipsRom may be empty, so it is tested before being called, and it is only
        // consulted in the fastest mode.
        const bool skipRom =
            fastest() && m_settings.fastestSkipsRom && m_settings.fastestSkipsRom();
        outcome = MeasurementRead::ReadAndConvert(m_state, m_bus, fastest(), skipRom);
    } catch (const std::exception &error) {
        // An exception is reported as a failure but does not count as a missing device, so it
        // starts no search.
        emit said(QString::fromUtf8(error.what()), true);
        return false;
    }
    if (outcome != MeasurementRead::Outcome::Measured) {
        deviceMissing();
        return false;
    }
    // Set by deviceMissing(): the first good read after an absence announces device-back once and
    // clears the flag.
    if (m_missingSaid) {
        m_missingSaid = false;
        // A device that was away may have been given another sense resistor.
        MeasurementRead::ReadSenseResistance(m_state, m_bus);
        tell(LiveEvents::deviceBack(), lastStamp(), false);
    }
    // The live path gets a sample only from a successful read.
    m_live.take(m_state, m_clock, fastest());
    return true;
}

void RecordSession::tell(const LiveEvent &event, const QString &stamp, bool failure)
{
    emit said(event.text, failure);
    emit happened(event.kind, stamp, event.text, event.details);
}

void RecordSession::deviceMissing()
{
    // The missing-device message is given once per absence, however many reads fail.
    if (!m_missingSaid) {
        m_missingSaid = true;
        tell(LiveEvents::deviceMissing(), lastStamp(), true);
    }
    // In the fastest mode this comes a thousand times a second: one search a second will do.
    if (!m_settings.findDevice ||
        (m_lastSearch.isValid() && m_lastSearch.elapsed() < kRefreshMilliseconds))
        return;
    m_lastSearch.start();
    m_settings.findDevice();
}

void RecordSession::watchSample(const LiveSample &sample)
{
    // Only a clock set back or forward is reported; any other clock move is ignored.
    if (sample.clockMove == ClockMove::SetBack || sample.clockMove == ClockMove::SetForward)
        tell(LiveEvents::clockMoved(sample), LogFormat::StampOf(sample, m_clock), false);
    // Only the running phase is kept: the ended ones are told once, then let go, since a
    // recording runs for days.
    for (const Phase &ended : sample.endedPhases) {
        const LiveEvent event = LiveEvents::phaseEnded(ended);
        emit happened(event.kind, LogFormat::StampOf(sample, m_clock), event.text, event.details);
    }
    const std::vector<AlarmEngine::Firing> &fired = m_stopConditions.add(sample);
    // After a write failure the recorder has already stopped, and a firing condition changes
    // nothing.
    if (fired.empty() || !m_recorder.recording())
        return;
    const AlarmCondition &condition = m_settings.stopWhen.at(fired.front().index);
    const QString stamp = LogFormat::StampOf(sample, m_clock);
    // What ended the recording is its last line.
    m_recorder.stopWithLatest(stamp);
    // An event condition carries no value; any other condition reports the value that fired,
    // formatted for its quantity.
    tell(LiveEvents::condition(condition.description(),
                               condition.isEvent() ? QString()
                                                   : AlarmCondition::formatValue(
                                                         condition.quantity, fired.front().value)),
         stamp, false);
    stop(Done);
}

QString RecordSession::lastStamp() const
{
    // Takes the first TAB field after trimming the leading CR LF, so "\r\n12:00:01\t1.235…" gives
    // "12:00:01". The result is empty before any line.
    return m_lastLine.trimmed().section(QLatin1Char('\t'), 0, 0);
}

void RecordSession::tellSample()
{
    // Nothing to build when nobody publishes: the fastest mode calls this a thousand times
    // a second.
    static const QMetaMethod sampledSignal = QMetaMethod::fromSignal(&RecordSession::sampled);
    if (!isSignalConnected(sampledSignal) || !m_live.hasSample())
        return;
    const LiveSample &sample = m_live.last();
    emit sampled(PublishedSample::from(sample, lastStamp(), QDateTime::currentDateTime()),
                 sample.seconds);
}

QString RecordSession::runningPhaseText() const
{
    const std::optional<Phase> &running = m_live.last().phase;
    if (!running)
        return {};
    return QStringLiteral("  %1 %2").arg(PhaseText::name(running->state),
                                         PhaseText::duration(running->duration()));
}

// A duration of 0 never ends the run. Otherwise the stop comes at the first check after the
// duration, up to 1 s late, or 1 ms late in the fastest mode.
void RecordSession::checkDuration()
{
    if (m_settings.durationMs > 0 && m_elapsed.isValid() &&
        m_elapsed.elapsed() >= m_settings.durationMs)
        stop(Done);
}

void RecordSession::stop(int exitCode)
{
    if (m_finished)
        return;
    m_finished = true;
    m_refreshTimer.stop();
    m_samplingTimer.stop();
    // The recorder may have stopped already, after a write failure or in watchSample.
    if (m_recorder.recording())
        m_recorder.stop();
    finishWriting();
    // A write failure overrides the exit code given: finished() reports RecordingFailed even when
    // Done was asked for.
    const bool failed = m_writeFailed || exitCode != Done;
    const LiveEvent ended = LiveEvents::recordingEnded(m_lines, failed);
    emit happened(ended.kind, lastStamp(), ended.text, ended.details);
    emit finished(m_writeFailed ? RecordingFailed : exitCode);
}

void RecordSession::finishWriting()
{
    m_recorder.FinishOnClose();
    // The rescue file is only mentioned when it exists and is not itself the file that failed
    // last; rescueFile() applies the same test.
    if (!m_rescueFile.isEmpty() && m_lastFailedFile != m_rescueFile)
        emit said(QCoreApplication::translate("RecordSession",
                                              "書き込めなかった行は「%1」に保存しました。")
                      .arg(QDir::toNativeSeparators(m_rescueFile)),
                  true);
}

QString RecordSession::statusText() const
{
    const QString elapsed = PhaseText::duration(
        m_elapsed.isValid() ? std::floor(double(m_elapsed.elapsed()) / 1000.0) : 0.0);
    QString text =
        QCoreApplication::translate("RecordSession", "%1  %2 行", nullptr, pluralCount(m_lines))
            .arg(elapsed)
            .arg(m_lines);
    if (m_live.hasSample()) {
        // The values as the log writes them.
        const LiveValues &values = m_live.last().values;
        text += QStringLiteral("  %1 V  %2 mA  %3 °C  %4 mAh")
                    .arg(number(values.voltage, 3), number(values.currentMa, 3),
                         number(values.temperatureC, 3),
                         QString::fromStdString(FormatSingle(values.chargeMah, 2)));
    }
    return text + runningPhaseText();
}

QString RecordSession::logFileBase()
{
    return m_settings.fileBase;
}

// Ignored; the session asks m_recorder.recording() whenever it needs to know.
void RecordSession::recordingChanged(bool) {}

void RecordSession::writeFailed(const QString &fileName, const QString &reason, bool closing)
{
    // The file that refused the lines is named once; saving them at the end tries it again.
    const bool saidBefore = closing && fileName == m_lastFailedFile;
    m_writeFailed = true;
    m_lastFailedFile = fileName;
    if (!closing) {
        const QString &unwritten = m_recorder.LogData();
        // Counts the CR LF pairs in the data the recorder kept, minus one when that data begins
        // with the header.
        m_linesUnwritten = unwritten.count(QStringLiteral("\r\n")) -
                           (unwritten.startsWith(LogFormat::Header()) ? 1 : 0);
    }
    if (!saidBefore)
        emit said(QCoreApplication::translate("RecordSession",
                                              "記録ファイル「%1」に書き込めませんでした。理由: %2")
                      .arg(QDir::toNativeSeparators(fileName), reason),
                  true);
    // The recorder has stopped and keeps the lines; they are saved once this call is over.
    if (!closing && !m_finished)
        QTimer::singleShot(0, this, [this] { stop(RecordingFailed); });
}

bool RecordSession::replaceSavedLines(const QString &)
{
    // One recording per run, into a name no earlier recording holds: nothing saved to replace.
    return false;
}

QString RecordSession::otherPlace(const QString &fileName)
{
    // There is nowhere left when no folder is set, or when the rescue file itself is the file that
    // failed.
    if (m_settings.rescueFolder.isEmpty() || fileName == m_rescueFile) {
        emit said(QCoreApplication::translate("RecordSession",
                                              "書き込めなかった行を保存できる場所がありません。"),
                  true);
        return {};
    }
    QDir().mkpath(m_settings.rescueFolder);
    // A log named "run.txt" becomes "run-" followed by the current date and time to the second and
    // Recorder::Extension, inside the rescue folder.
    m_rescueFile = QDir(m_settings.rescueFolder)
                       .absoluteFilePath(QStringLiteral("%1-%2%3").arg(
                           QFileInfo(fileName).completeBaseName(),
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")),
                           Recorder::Extension));
    return m_rescueFile;
}
