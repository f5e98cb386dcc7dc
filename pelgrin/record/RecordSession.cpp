#include "RecordSession.h"

#include "Clock.h"
#include "DeviceState.h"
#include "IntervalTable.h"
#include "LogFormat.h"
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

constexpr int kRefreshMilliseconds = 1000;

QString phaseKey(PhaseState state)
{
    switch (state) {
    case PhaseState::Charge:
        return QStringLiteral("charge");
    case PhaseState::Discharge:
        return QStringLiteral("discharge");
    default:
        return QStringLiteral("rest");
    }
}

QString phaseName(PhaseState state)
{
    switch (state) {
    case PhaseState::Charge:
        return QCoreApplication::translate("RecordSession", "充電");
    case PhaseState::Discharge:
        return QCoreApplication::translate("RecordSession", "放電");
    default:
        return QCoreApplication::translate("RecordSession", "休止");
    }
}

QString elapsedText(qint64 milliseconds)
{
    const qint64 seconds = milliseconds / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

RecordSession::RecordSession(DeviceState &state, VemlinkBus &bus, Clock &clock, Settings settings,
                             QObject *parent)
    : QObject(parent), m_state(state), m_bus(bus), m_clock(clock), m_settings(std::move(settings)),
      m_recorder(state, *this), m_stopConditions(m_settings.stopWhen)
{
    if (!m_settings.interval)
        m_settings.interval = &IntervalTable::rows().constFirst();
    // The window's rules: a live recording never stops between its samples, so a late timer
    // (common in the fastest mode) is no gap and ends no phase.
    m_phases = PhaseTracker(PhaseRules());
    connect(&m_refreshTimer, &PeriodicTimer::timeout, this, &RecordSession::refreshTick);
    connect(&m_samplingTimer, &PeriodicTimer::timeout, this, &RecordSession::samplingTick);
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
    readDevice();
    m_elapsed.start();
    // The window starts every recording, the fastest one too, with the time of day.
    m_recorder.start(m_clock.timeOfDayText());
    if (!m_recorder.recording())
        return; // the first write failed: stop() is on its way
    m_startSeconds = unwrappedSeconds();
    watchSample();
    if (m_finished)
        return;
    m_samplingTimer.start(m_settings.interval->logTimerInterval);
    if (!fastest())
        m_refreshTimer.start(kRefreshMilliseconds);
}

void RecordSession::refreshTick()
{
    readDevice();
    checkDuration();
}

void RecordSession::samplingTick()
{
    if (fastest())
        readDevice();
    if (m_recorder.sampleDue(m_settings.interval->ticksNeeded)) {
        m_recorder.addSample(fastest() ? LogFormat::FastestStamp(m_clock.secondsSinceMidnight())
                                       : m_clock.timeOfDayText());
        if (m_recorder.recording())
            watchSample();
    }
    if (fastest())
        checkDuration();
}

void RecordSession::readDevice()
{
    // Right after midnight the device settles; the last values stand meanwhile.
    if (m_clock.secondsSinceMidnight() < MeasurementRead::QuietSecondsAfterMidnight)
        return;
    MeasurementRead::Outcome outcome = MeasurementRead::Outcome::NoPresence;
    try {
        outcome = MeasurementRead::ReadAndConvert(m_state, m_bus, fastest());
    } catch (const std::exception &error) {
        emit said(QString::fromUtf8(error.what()), true);
        return;
    }
    if (outcome != MeasurementRead::Outcome::Measured) {
        deviceMissing();
        return;
    }
    if (m_missingSaid) {
        m_missingSaid = false;
        // A device that was away may have been given another sense resistor.
        MeasurementRead::ReadSenseResistance(m_state, m_bus);
        const QString text =
            QCoreApplication::translate("RecordSession", "KR-7400 がふたたび応答しています。");
        emit said(text, false);
        emit happened(QStringLiteral("device-back"), lastStamp(), text, {});
    }
}

void RecordSession::deviceMissing()
{
    if (!m_missingSaid) {
        m_missingSaid = true;
        const QString text = QCoreApplication::translate(
            "RecordSession", "KR-7400 が応答しません。探し直しています。その間の行には最後に"
                             "測った値が記録されます。");
        emit said(text, true);
        emit happened(QStringLiteral("device-missing"), lastStamp(), text, {});
    }
    // In the fastest mode this comes a thousand times a second: one search a second will do.
    if (!m_settings.findDevice ||
        (m_lastSearch.isValid() && m_lastSearch.elapsed() < kRefreshMilliseconds))
        return;
    m_lastSearch.start();
    m_settings.findDevice();
}

double RecordSession::unwrappedSeconds()
{
    const double now = m_clock.secondsSinceMidnight();
    // A step back of more than half a day is midnight, not a clock set back a little.
    if (m_lastClock >= 0.0 && now < m_lastClock - 12 * 3600.0)
        m_daysPassed += 24 * 3600.0;
    m_lastClock = now;
    return m_daysPassed + now;
}

void RecordSession::watchSample()
{
    Sample sample;
    sample.seconds = unwrappedSeconds();
    sample.voltage = m_state.MeasuredVoltage;
    sample.currentMa = m_state.MeasuredCurrent * 1000.0;
    sample.temperatureC = m_state.MeasuredTemperature;
    sample.chargeMah = m_state.AccumulatedCharge;
    m_phases.add(sample);
    // Only the running phase is kept: the ended ones are told once, then let go, since a
    // recording runs for days.
    const std::vector<Phase> ended = m_phases.takePhases();
    m_phases.takeResistanceSteps();
    m_phases.takeBridgedSamples();
    tellEndedPhases(ended);
    tellSample(sample);
    if (m_settings.stopWhen.empty())
        return;

    AlarmSample alarm;
    alarm.seconds = sample.seconds;
    alarm.voltage = sample.voltage;
    alarm.current = sample.currentMa;
    alarm.temperature = sample.temperatureC;
    alarm.accumulatedCharge = sample.chargeMah;
    alarm.recordingElapsed = sample.seconds - m_startSeconds;
    const Phase running = m_phases.running();
    if (!running.empty())
        alarm.phaseCharge = std::abs(running.chargeMah());
    for (const Phase &phase : ended)
        alarm.phaseEnded = alarm.phaseEnded || phase.state == PhaseState::Charge ||
                           phase.state == PhaseState::Discharge;
    const std::vector<AlarmEngine::Firing> &fired = m_stopConditions.evaluate(alarm);
    if (fired.empty())
        return;
    const AlarmCondition &condition = m_settings.stopWhen.at(fired.front().index);
    QString text = QCoreApplication::translate("RecordSession", "条件「%1」が成り立ちました。")
                       .arg(condition.description());
    if (!condition.isEvent())
        text += QStringLiteral("（%1）").arg(
            AlarmCondition::formatValue(condition.quantity, fired.front().value));
    emit said(text, false);
    emit happened(QStringLiteral("condition"), lastStamp(), text,
                  {{QStringLiteral("condition"), condition.description()}});
    stop(Done);
}

QString RecordSession::lastStamp() const
{
    return m_lastLine.trimmed().section(QLatin1Char('\t'), 0, 0);
}

void RecordSession::tellEndedPhases(const std::vector<Phase> &phases)
{
    for (const Phase &ended : phases) {
        if (ended.state == PhaseState::Gap)
            continue;
        const QString text =
            QCoreApplication::translate("RecordSession", "%1が終わりました: %2、%3 mAh、%4 mWh。")
                .arg(phaseName(ended.state), elapsedText(qint64(ended.duration() * 1000.0)))
                .arg(ended.chargeMah(), 0, 'f', 2)
                .arg(ended.energyMwh(), 0, 'f', 1);
        const QJsonObject details{
            {QStringLiteral("phase"), phaseKey(ended.state)},
            {QStringLiteral("duration_s"), std::round(ended.duration() * 1000.0) / 1000.0},
            {QStringLiteral("charge_mah"), std::round(ended.chargeMah() * 1000.0) / 1000.0},
            {QStringLiteral("energy_mwh"), std::round(ended.energyMwh() * 1000.0) / 1000.0},
            {QStringLiteral("end_voltage"), ended.endVoltage()},
        };
        emit happened(QStringLiteral("phase-ended"), lastStamp(), text, details);
    }
}

void RecordSession::tellSample(const Sample &sample)
{
    // Nothing to build when nobody publishes: the fastest mode calls this a thousand times
    // a second.
    static const QMetaMethod sampledSignal = QMetaMethod::fromSignal(&RecordSession::sampled);
    if (!isSignalConnected(sampledSignal))
        return;
    PublishedSample published;
    published.stamp = lastStamp();
    // With the offset, so that a reader anywhere knows the moment.
    const QDateTime now = QDateTime::currentDateTime();
    published.time = now.toOffsetFromUtc(now.offsetFromUtc());
    published.voltage = sample.voltage;
    published.current = sample.currentMa;
    published.temperature = sample.temperatureC;
    published.charge = sample.chargeMah;
    const Phase running = m_phases.running();
    published.phase = phaseKey(running.state);
    published.phaseCharge = running.empty() ? 0.0 : running.chargeMah();
    emit sampled(published, sample.seconds);
}

QString RecordSession::runningPhaseText() const
{
    const Phase running = m_phases.running();
    if (running.empty())
        return {};
    return QStringLiteral("  %1 %2").arg(phaseName(running.state),
                                         elapsedText(qint64(running.duration() * 1000.0)));
}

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
    if (m_recorder.recording())
        m_recorder.stop();
    finishWriting();
    const bool failed = m_writeFailed || exitCode != Done;
    emit happened(QStringLiteral("recording-ended"), lastStamp(),
                  failed
                      ? QCoreApplication::translate("RecordSession", "記録が失敗で終わりました。")
                      : QCoreApplication::translate("RecordSession", "記録を終えました。"),
                  {{QStringLiteral("lines"), double(m_lines)}, {QStringLiteral("failed"), failed}});
    emit finished(m_writeFailed ? RecordingFailed : exitCode);
}

void RecordSession::finishWriting()
{
    m_recorder.FinishOnClose();
    if (!m_rescueFile.isEmpty() && m_lastFailedFile != m_rescueFile)
        emit said(QCoreApplication::translate("RecordSession",
                                              "書き込めなかった行は「%1」に保存しました。")
                      .arg(QDir::toNativeSeparators(m_rescueFile)),
                  true);
}

QString RecordSession::statusText() const
{
    const QStringList values = m_lastLine.trimmed().split(QLatin1Char('\t'));
    QString text =
        QCoreApplication::translate("RecordSession", "%1  %2 行", nullptr, pluralCount(m_lines))
            .arg(elapsedText(m_elapsed.isValid() ? m_elapsed.elapsed() : 0))
            .arg(m_lines);
    if (values.size() == 5)
        text += QStringLiteral("  %1 V  %2 mA  %3 °C  %4 mAh")
                    .arg(values.at(1), values.at(2), values.at(3), values.at(4));
    return text + runningPhaseText();
}

QString RecordSession::logFileBase()
{
    return m_settings.fileBase;
}

void RecordSession::recordingChanged(bool) {}

void RecordSession::writeFailed(const QString &fileName, const QString &reason, bool closing)
{
    // The file that refused the lines is named once; saving them at the end tries it again.
    const bool saidBefore = closing && fileName == m_lastFailedFile;
    m_writeFailed = true;
    m_lastFailedFile = fileName;
    if (!closing) {
        const QString &unwritten = m_recorder.LogData();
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
    if (m_settings.rescueFolder.isEmpty() || fileName == m_rescueFile) {
        emit said(QCoreApplication::translate("RecordSession",
                                              "書き込めなかった行を保存できる場所がありません。"),
                  true);
        return {};
    }
    QDir().mkpath(m_settings.rescueFolder);
    m_rescueFile = QDir(m_settings.rescueFolder)
                       .absoluteFilePath(QStringLiteral("%1-%2%3").arg(
                           QFileInfo(fileName).completeBaseName(),
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")),
                           Recorder::Extension));
    return m_rescueFile;
}
