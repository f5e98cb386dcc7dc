#include "AlarmDialog.h"
#include "AlarmMonitor.h"
#include "AlarmNoticeBar.h"
#include "AlarmSettings.h"
#include "Conversions.h"
#include "DataLog.h"
#include "DesktopNotifier.h"
#include "DeviceState.h"
#include "EventsFile.h"
#include "IntervalTable.h"
#include "LiveFeed.h"
#include "LogFilePage.h"
#include "ManualClock.h"
#include "Read_Write.h"
#include "RunningPhasePanel.h"
#include "ScriptedPrompts.h"
#include "SimulatedBus.h"
#include "rvlink32_sim.h"

#include <QComboBox>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

class ReadNotifier : public DesktopNotifier
{
public:
    QStringList shown;
    void notify(const QString &summary, const QString &body) override
    {
        shown.append(summary + QLatin1Char('|') + body);
    }
};

struct World
{
    World()
    {
        combo.setEditable(true);
        combo.addItems(IntervalTable::texts());
        combo.setCurrentText(QStringLiteral("1 秒"));
        state.SenseResistance = 0.025f;
        page.setLogFileBase(base());
    }

    QString base() const { return dir.path() + QStringLiteral("/test cell"); }
    // One second on the computer's clock, `speed` seconds on the board's; one refresh and
    // one sampling tick.
    void tick(double speed)
    {
        clock.advance(1.0);
        RvSimAdvanceClock(static_cast<std::int64_t>(speed * 1000.0));
        QVERIFY(Read_Write::ReadMeasurements(state, bus));
        ConvertMeasurements(state);
        live.take(state, clock, false);
        log.LogTimer_Timer();
    }

    QTemporaryDir dir;
    DeviceState state;
    SimulatedBus bus;
    ManualClock clock;
    ScriptedPrompts prompts;
    LogFilePage page;
    QComboBox combo;
    RunningPhasePanel panel;
    AlarmNoticeBar notice;
    ReadNotifier desktop;
    int beeps = 0;
    int interval = 1000;
    DataLog log{state, clock, prompts, page,
                DataLog::Links{{[this] { return interval; }, [this](int ms) { interval = ms; }},
                               {[this] { return interval; }, [this](int ms) { interval = ms; }},
                               combo,
                               {}}};
    LiveFeed live;
    AlarmMonitor alarms{live, clock, log, panel, notice, {desktop, [this] { ++beeps; }}};
};

AlarmCondition parsed(const char *text, double hold)
{
    AlarmCondition condition = *AlarmCondition::parse(QString::fromLatin1(text));
    condition.holdSeconds = hold;
    return condition;
}

} // namespace

// The alarms in the window over the simulated test cell on the manual clock: the cutoff
// alarm stops the recording with the log complete, the events file holds its line, the
// notice and the desktop notification show it; the running phase follows the cell.
class tst_alarms_endtoend : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;

private slots:
    void initTestCase() { SimulatedBoard::useManualClock(m_data); }
    void init() { SimulatedBoard::forgetSavedBoards(); }
    void cleanupTestCase()
    {
        char error[256] = {};
        RvSimLoadScenarioText(nullptr, "test", error, sizeof error);
    }

    void cutoffAlarmStopsTheRecording()
    {
        // A small cell, nearly full: a short charge, a rest, then the discharge through the
        // knee to 0.9 V under load, so the voltage stays below 1.0 V long enough to count.
        char error[256] = {};
        QCOMPARE(RvSimLoadScenarioText("port serial 1\nmonitor offset=0 noise=on cell=test "
                                       "capacity=100 charge=80 charge-current=200 "
                                       "discharge-current=500 cutoff=0.9 rest=600 resistance=50\n",
                                       "test", error, sizeof error),
                 1);
        World w;
        AlarmList list;
        list.alarms.push_back(
            {parsed("voltage<1.0", 5), NoticeAction | DesktopAction | StopRecordingAction});
        list.alarms.push_back({parsed("phase-ended", 0), NoticeAction});
        list.alarms.push_back({parsed("temperature>80", 5), SoundAction});
        // Set as a user does: through the dialog, kept in the settings.
        w.prompts.dialogScripts.push_back([&list](QDialog &dialog) {
            auto &alarms = static_cast<AlarmDialog &>(dialog);
            alarms.setList(list);
            dialog.accept();
        });
        w.alarms.editAlarms(w.prompts, &w.page);
        QCOMPARE(w.prompts.dialogsShown, QStringList{QStringLiteral("frmAlarms")});
        QCOMPARE(AlarmSettings::load(), list);
        QCOMPARE(w.panel.alarmText(), QStringLiteral("アラーム: 3 件（オン）"));

        w.log.cmdStartLogging_Click();
        QVERIFY(w.log.recording());
        QStringList trace;
        bool sawDischarge = false;
        int ticks = 0;
        for (; ticks < 600 && w.log.recording(); ++ticks) {
            w.tick(10.0);
            trace.append(QString::number(w.state.MeasuredVoltage, 'f', 3));
            sawDischarge = sawDischarge || w.panel.phaseText().startsWith(QStringLiteral("放電"));
        }
        QVERIFY2(!w.log.recording(), qPrintable(trace.join(QLatin1Char(' '))));
        QVERIFY2(sawDischarge, qPrintable(trace.join(QLatin1Char(' ')) + w.panel.phaseText()));

        // The log is complete: every sample taken is in it, the last one below the threshold,
        // and the file ends with the closing quote.
        QFile logFile(w.base() + QStringLiteral(".txt"));
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        const QString text = QStringDecoder("Shift_JIS").decode(logFile.readAll());
        QVERIFY(text.endsWith(QStringLiteral("\"\r\n")));
        const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Quote, header, the first line at the start and one per tick, the closing quote.
        QCOMPARE(lines.size(), 1 + 1 + 1 + ticks);
        const QStringList last = lines.at(lines.size() - 1).split(QLatin1Char('\t'));
        QVERIFY2(last.at(1).toDouble() < 1.0, qPrintable(lines.last()));
        // Five seconds of hold: the six samples from the first below 1 V are all below.
        for (int i = 0; i < 6; ++i)
            QVERIFY(trace.at(trace.size() - 1 - i).toDouble() < 1.0);

        QFile events(EventsFile::fileName(w.base()));
        QVERIFY(events.open(QIODevice::ReadOnly));
        const QByteArray eventBytes = events.readAll();
        QVERIFY(eventBytes.startsWith("\xEF\xBB\xBF"));
        const QStringList eventLines =
            QString::fromUtf8(eventBytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(eventLines.first(), QStringLiteral("時刻,条件,値,動作"));
        QCOMPARE(eventLines.last(), QStringLiteral("%1,電圧 < 1.000 V（5 秒継続）,%2 V,"
                                                   "通知・デスクトップ通知・記録停止")
                                        .arg(last.at(0).trimmed(), last.at(1)));
        // The charge ended before the discharge began.
        QVERIFY(eventLines.size() >= 3);
        QVERIFY(eventLines.at(1).contains(QStringLiteral(",充電・放電の終了,充電 ")));

        const QStringList notices = w.notice.notices();
        QVERIFY(!w.notice.isHidden());
        QVERIFY2(
            notices.first().contains(QStringLiteral("値 %1 V　記録を停止しました").arg(last.at(1))),
            qPrintable(notices.first()));
        QCOMPARE(w.desktop.shown.size(), 1);
        QVERIFY(w.desktop.shown.first().startsWith(QStringLiteral("アラーム: 電圧 < 1.000 V")));
        QCOMPARE(w.beeps, 0);
        QVERIFY(w.prompts.messages.isEmpty());

        // The running phase goes on after the recording stopped, and the alarm stays fired.
        w.tick(10.0);
        QCOMPARE(w.desktop.shown.size(), 1);
        QVERIFY2(w.panel.phaseText().startsWith(QStringLiteral("放電")),
                 qPrintable(w.panel.phaseText()));
        QVERIFY(w.panel.previousText().startsWith(QStringLiteral("休止")));
    }
};

QTEST_MAIN(tst_alarms_endtoend)
#include "tst_alarms_endtoend.moc"
