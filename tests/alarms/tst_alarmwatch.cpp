/*
 * Tests the alarm layers. `Watched` passes each device state through `LiveStep` and hands the
 * resulting sample to `AlarmWatch`, as a window refresh would, so `LiveStep` carries the running
 * phase between calls. The tests check which conditions fire and at which refresh, including when
 * the time of day wraps past midnight. Other tests round-trip an alarm list through an INI file
 * and compare the exact CSV bytes that the events file writes.
 */
#include "AlarmSettings.h"
#include "AlarmWatch.h"
#include "DeviceState.h"
#include "EventsFile.h"
#include "LiveStep.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

// The alarms' layers over the engine: the running phase and "phase ended" from live samples,
// the time of day across midnight, the alarm list in the settings and the events file.
class tst_alarmwatch : public QObject
{
    Q_OBJECT

private:
    static AlarmCondition condition(const char *text, double hold)
    {
        // Callers pass only texts that the parser accepts, because the parsed result is
        // dereferenced without a check.
        AlarmCondition parsed = *AlarmCondition::parse(QString::fromLatin1(text));
        parsed.holdSeconds = hold;
        return parsed;
    }

    // The live path and the watch over it, fed as the window feeds them: one refresh at this
    // time of day, with `elapsed` seconds of real time since the first.
    struct Watched
    {
        LiveStep step;
        AlarmWatch watch;

        const std::vector<AlarmEngine::Firing> &add(double timeOfDay, double elapsed,
                                                    const DeviceState &state)
        {
            // `timeOfDay` is the clock reading and `elapsed` is real time since the first refresh,
            // so the two part ways once the clock wraps at midnight.
            return watch.add(step.take(LiveValues::of(state), timeOfDay, elapsed, false));
        }
        const RunningPhase &phase() const { return step.phase(); }
    };

private slots:
    void runningPhaseCountsAndEnds()
    {
        Watched watch;
        watch.watch.setConditions({condition("phase-ended", 0), condition("phase-charge>5", 0)});
        DeviceState state;
        state.MeasuredVoltage = 1.2;
        double now = 3600.0;
        QList<int> phaseEnds;
        QList<int> chargeAlarms;
        // 600 s discharging at 60 mA (10 mAh), then 120 s of rest.
        for (int second = 0; second <= 720; ++second) {
            const bool discharging = second <= 600;
            state.MeasuredCurrent = discharging ? -0.060 : 0.0;
            // The counter moves only while discharging. At rest it keeps its last value, 100 − 60
            // × 600 / 3600 = 90 mAh.
            if (discharging)
                state.AccumulatedCharge = float(100.0 - 60.0 * second / 3600.0);
            for (const auto &firing : watch.add(now + second, second, state))
                (firing.index == 0 ? phaseEnds : chargeAlarms).append(second);
            if (second == 300) {
                const auto running = watch.phase().current();
                QVERIFY(running.has_value());
                QCOMPARE(running->state, PhaseState::Discharge);
                // The phase's charge trails the counter by one sample, so at second 300 it is 60
                // mA × 299 s / 3600 ≈ −4.98 mAh.
                QVERIFY(std::fabs(running->chargeMah() + 60.0 * 299 / 3600.0) < 0.01);
                QVERIFY(!watch.phase().previous());
            }
        }
        // 5 mAh are reached after 300 s; the counter's steps are one sample late.
        QCOMPARE(chargeAlarms.size(), 1);
        // 5 mAh at 60 mA takes 300 s, and the one-sample lag moves the firing to about 301.
        QVERIFY(std::abs(chargeAlarms.at(0) - 301) <= 1);
        // The rest is confirmed after its minimum of 30 s.
        QCOMPARE(phaseEnds.size(), 1);
        // Rest begins after second 600, and the phase end is reported only once the rest has
        // lasted its 30 s minimum.
        QVERIFY(phaseEnds.at(0) > 600 && phaseEnds.at(0) < 640);
        QCOMPARE(watch.phase().previous()->state, PhaseState::Discharge);
        QVERIFY(std::fabs(watch.phase().previous()->chargeMah() + 10.0) < 0.05);
        QCOMPARE(watch.phase().current()->state, PhaseState::Rest);
        // No recording was started, so the sample carries no recording time.
        QCOMPARE(watch.watch.lastSample().recordingElapsed, AlarmSample::None);
    }

    void nothingMeasuredYetIsLeftOut()
    {
        Watched watch;
        watch.watch.setConditions({condition("voltage<1.0", 0)});
        DeviceState state;
        // A default state counts as nothing measured. It fires nothing and opens no phase, even
        // though its voltage would meet "voltage<1.0".
        QVERIFY(watch.add(100.0, 0.0, state).empty());
        QVERIFY(!watch.phase().current());
        state.MeasuredVoltage = 0.5;
        // With a hold of 0, the first measured 0.5 V fires at once.
        QCOMPARE(watch.add(101.0, 1.0, state).size(), std::size_t(1));
    }

    void holdAndRecordingTimeRunAcrossMidnight()
    {
        Watched watch;
        watch.watch.setConditions({condition("voltage<1.0", 5), condition("elapsed>4", 0)});
        DeviceState state;
        state.MeasuredVoltage = 0.9;
        QList<int> fired[2];
        for (int i = 0; i < 8; ++i) {
            // Times of day run 86397, 86398, 86399, 0, 1, 2 and so on, while `elapsed` keeps
            // rising by one each refresh.
            const double timeOfDay = std::fmod(86397.0 + i, 86400.0);
            // The recording starts between the first refresh and the second.
            if (i == 1)
                watch.watch.recordingStarted(watch.step.last().seconds + 1.0);
            for (const auto &firing : watch.add(timeOfDay, i, state))
                fired[firing.index].append(i);
        }
        // The 5 s hold began at i = 0 and completes at i = 5, across the wrap at i = 3.
        // "elapsed>4" first holds at i = 6, where 5 s have passed since the start.
        QCOMPARE(fired[0], QList<int>{5});
        QCOMPARE(fired[1], QList<int>{6});
        // `seconds()` keeps counting past 86400 instead of wrapping back to the time of day.
        QCOMPARE(watch.watch.seconds(), 86397.0 + 7);
        watch.watch.recordingStopped();
        watch.add(86410.0 - 86400.0, 13.0, state);
        QVERIFY(std::isnan(watch.watch.lastSample().recordingElapsed));
    }

    void settingsKeepTheList()
    {
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        AlarmList list;
        list.enabled = false;
        // Actions are bit flags joined with `|`.
        list.alarms.push_back({condition("voltage<1.0", 5), StopRecordingAction | NoticeAction});
        list.alarms.push_back({condition("temperature>45.5", 0), DesktopAction | SoundAction});
        list.alarms.push_back({condition("phase-ended", 5), NoticeAction});
        AlarmSettings::save(settings, list);
        QCOMPARE(AlarmSettings::load(settings), list);

        // Foreign or damaged entries (the array counts from 1) are left out or given defaults,
        // never read as garbage.
        settings.setValue(QStringLiteral("Alarms/Alarm/3/Condition"), QStringLiteral("pressure<3"));
        // A negative hold is replaced by the default rather than kept.
        settings.setValue(QStringLiteral("Alarms/Alarm/2/HoldSeconds"), QStringLiteral("-4"));
        // 0xFF is cut down to 15, so only the four known action bits survive. Entry 3 names an
        // unknown quantity and is dropped, leaving two alarms.
        settings.setValue(QStringLiteral("Alarms/Alarm/2/Actions"), 0xFF);
        const AlarmList read = AlarmSettings::load(settings);
        QCOMPARE(read.alarms.size(), std::size_t(2));
        QCOMPARE(read.alarms[1].condition.holdSeconds, AlarmCondition::DefaultHoldSeconds);
        QCOMPARE(read.alarms[1].actions, 15u);
        // Other groups are untouched by a save.
        settings.setValue(QStringLiteral("Settings/RatedCapacity"), 1500);
        // Saving an empty list clears only the alarm group.
        AlarmSettings::save(settings, AlarmList{});
        QCOMPARE(settings.value(QStringLiteral("Settings/RatedCapacity")).toInt(), 1500);
        QVERIFY(AlarmSettings::load(settings).alarms.empty());
    }

    void eventsFileLines()
    {
        QTemporaryDir dir;
        // The "sub" directory does not exist yet, and the name is not ASCII. `append` must still
        // succeed.
        const QString base = dir.filePath(QStringLiteral("sub/セル 1"));
        const Alarm cutoff{condition("voltage<1.0", 5), StopRecordingAction | NoticeAction};
        const Alarm ended{condition("phase-ended", 0), NoticeAction};
        QString reason;
        QVERIFY(EventsFile::append(base, QStringLiteral("9:05:07"), cutoff,
                                   QStringLiteral("0.998 V"), cutoff.actions, &reason));
        QVERIFY(EventsFile::append(base, QStringLiteral("52345.67"), ended, QString(), NoticeAction,
                                   &reason));
        QFile file(EventsFile::fileName(base));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file starts with a UTF-8 byte order mark and a header line, and each line ends in
        // CRLF. An empty value leaves an empty field between the commas.
        QCOMPARE(file.readAll(),
                 QByteArray("\xEF\xBB\xBF時刻,条件,値,動作\r\n"
                            "9:05:07,電圧 < 1.000 V（5 秒継続）,0.998 V,通知・記録停止\r\n"
                            "52345.67,充電・放電の終了,,通知\r\n"));
        // A field holding a comma or a quote is wrapped in quotes, and its inner quotes are
        // doubled.
        QCOMPARE(EventsFile::field(QStringLiteral("a,\"b\"")), QStringLiteral("\"a,\"\"b\"\"\""));

        const QString blocked = dir.filePath(QStringLiteral("file"));
        // A plain file stands where a directory is needed, so `append` fails and fills `reason`.
        QFile(blocked).open(QIODevice::WriteOnly);
        QVERIFY(!EventsFile::append(blocked + QStringLiteral("/x"), QStringLiteral("1"), cutoff,
                                    QString(), 0, &reason));
        QVERIFY(!reason.isEmpty());
    }
};

// The tests run without a GUI application.
QTEST_GUILESS_MAIN(tst_alarmwatch)
#include "tst_alarmwatch.moc"
