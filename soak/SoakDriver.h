#pragma once

#include "SoakReport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <random>

class QWidget;
class SoakPrompts;
class Watchdog;
class frmKR7400;

// Drives the running program as an operator at the bench would, through its own widgets,
// while the simulated board misbehaves: the device leaves and returns, the bus shorts,
// presence pulses go missing, a second monitor appears, the port loses its adapter. It
// records in turns at "1 秒" and at "最高速", searches, switches tabs, and keeps checking
// that the log files never lag the recording by more than the lines since the last write.
class SoakDriver : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        double minutes = 30;
        double speed = 60;
        unsigned seed = 1;
        QString logFolder;
        // Where the lines each recording should hold are kept for the checks.
        QString expectedFolder;
    };

    SoakDriver(frmKR7400 &window, SoakPrompts &prompts, Watchdog &watchdog, SoakReport &report,
               Options options);

    // The scenario every fault returns to.
    void switchAlarmsOn();
    static QString normalScenario(double speed);

private:
    enum class Fault
    {
        None,
        Away,
        Shorted,
        PresenceOff,
        SecondMonitor,
        NoAdapter
    };

    void step();
    void userActions();
    void faultSchedule();
    void startFault(Fault fault, double seconds);
    void loadScenario(const QString &text);
    void setInterval(const QString &text);
    void startRecording();
    void stopRecording();
    void checkPending();
    void expectLine(const QString &line);
    void sampleMemory();
    void progress();
    void finish();
    void finishAfterRecovery();
    void closeProgram();
    void count(const QString &action);
    double uniform(double low, double high);
    bool chance(double probability);
    template <class T> T *widget(const char *name);
    void clickTab(const char *tabWidget, int index);

    frmKR7400 &m_window;
    SoakPrompts &m_prompts;
    Watchdog &m_watchdog;
    SoakReport &m_report;
    Options m_options;
    std::mt19937 m_random;
    QTimer m_step;
    QElapsedTimer m_elapsed;
    // The current recording's expected lines, appended as they are recorded.
    QFile m_expected;
    Fault m_fault = Fault::None;
    double m_faultEndsAt = 0;
    double m_nextFaultAt = 5;
    double m_nextIntervalAt = 0;
    double m_nextRecordingAt = 0;
    double m_nextCheckAt = 10;
    double m_nextProgressAt = 60;
    // Apart from the checks, whose reading of the files is no part of the program's memory.
    double m_nextMemoryAt = 15;
    std::int64_t m_actionMarkMs = 0;
    bool m_fastest = false;
    bool m_recording = false;
    bool m_finishing = false;
};
