#pragma once

#include <QString>

#include <optional>
#include <vector>

struct DeviceState;
class Clock;
class Prompts;
class QLabel;
class PeriodicTimer;
class QWidget;
class VemlinkBus;

// Zeroes the current reading: with no current flowing, the mean of 32 readings taken with the
// offset register at 0 is the device's raw offset, which is stored, rounded, in the offset
// register (0x33, EEPROM block 1), shadow and EEPROM both.
//
// While it runs the refresh and sampling timers and the tab set are off and no user input reaches
// any window, but windows repaint and the waiting notice counts the readings. Every way out ends
// with the tab set, the refresh and the sampling back on.
class OffsetCalibration
{
public:
    // The main window's parts the run shows, switches off and puts back.
    struct Links
    {
        QWidget &framWaiting;
        QLabel &lblWaiting;
        QWidget &MainTab;
        PeriodicTimer &ReadTimer;
        QWidget *owner = nullptr; // for message boxes
        // The sampling of the data log: paused with the refresh, or it would record the
        // readings frozen before the run under fresh time stamps.
        PeriodicTimer *LogTimer = nullptr;
    };

    // Consecutive failed readings after which the run gives up.
    static constexpr int MaxFailedReads = 10;
    static constexpr float SettleSeconds = 1.0f;
    static constexpr float SampleSpacingSeconds = 0.1f;

    OffsetCalibration(DeviceState &state, VemlinkBus &bus, Prompts &prompts, Clock &clock,
                      Links links);

    // The whole calibration, from the confirmation to the message that says what it found.
    // A call made while a run is under way does nothing.
    void cmdCalibrateOffset_Click();
    // Stores the shadow value of 0x33 into EEPROM, leaving every other stored byte of the
    // block and the block's shadow RAM as they were; false when a step failed (already shown).
    bool CopyOffsettoEEPROM();

    bool running() const { return m_running; }

private:
    enum class Outcome
    {
        Stored,
        ZeroWriteFailed,
        GaveUp,
        InternalError
    };
    struct Run
    {
        Outcome outcome = Outcome::InternalError;
        std::optional<int> oldOffset;
        std::vector<int> samples;
        float mean = 0.0f;
        int newOffset = 0;
        bool stored = false; // the final write and its store both succeeded
        QString error;
    };
    class RunScope;

    void calibrate(Run &run);
    std::optional<int> readOldOffset();
    // False when the readings failed MaxFailedReads times in a row.
    bool takeSamples(Run &run);
    void showProgress(int taken);
    void report(const Run &run);

    DeviceState &m_state;
    VemlinkBus &m_bus;
    Prompts &m_prompts;
    Clock &m_clock;
    Links m_links;
    QString m_waitingCaption;
    bool m_running = false;
};
