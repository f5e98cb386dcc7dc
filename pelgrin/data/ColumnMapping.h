#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// How a delimited text table holds a recording: which column is which quantity, in which
// unit and form. The cyclers' layouts are built as such mappings, and the user makes one for
// any other table (kept as a named profile). Plain data; TableReader applies it.
struct ColumnMapping
{
    // How the time column counts.
    enum class TimeForm
    {
        Seconds,      // seconds since the start of the test
        Minutes,      // minutes since the start
        Hours,        // hours since the start
        Duration,     // "h:mm:ss.fff" since the start
        StepDuration, // "h:mm:ss.fff" since the start of each step (added up across steps)
        None          // no elapsed time: the clock column gives it
    };
    // How the clock column writes the moment of a sample.
    enum class ClockForm
    {
        LocalDateTime, // "2026-03-01 09:05:07" and the like, the computer's local time
        UnixSeconds    // seconds since 1970 in UTC
    };
    // How the charge columns count.
    enum class ChargeForm
    {
        None,               // no charge column: the current is integrated
        Net,                // one signed counter, cumulative from the start
        ChargeAndDischarge, // two non-negative counters; either may restart from zero
        PerStep,            // one magnitude restarting at each step; its sign is the current's
        SignedPerStep       // one signed counter restarting where the reset column changes
    };

    QString name; // the profile's name; empty for a built-in layout
    char delimiter = ',';
    char decimal = '.';
    // The line (from 1) holding the column names; the samples follow it.
    int headerLine = 1;
    // Rows with this many empty leading fields are samples; rows with fewer carry the cycle
    // (none empty) and step (one empty) numbers of the samples below them. 0: every row after
    // the header is a sample.
    int sampleIndent = 0;

    QString time;
    TimeForm timeForm = TimeForm::Seconds;
    QString clock;
    ClockForm clockForm = ClockForm::LocalDateTime;
    QString voltage;
    double voltageToVolts = 1.0;
    QString current;
    double currentToMilliamperes = 1.0;
    bool currentInverted = false; // the file counts discharge current as positive
    // A column whose letter says discharge (the current itself is a magnitude).
    QString state;
    QString dischargeStates;
    QString temperature;
    QString charge;
    QString discharge; // the second counter of ChargeAndDischarge
    ChargeForm chargeForm = ChargeForm::None;
    double chargeToMilliampereHours = 1.0;
    QString cycle;
    QString step;
    // A column whose change restarts SignedPerStep (a half-cycle number).
    QString resetColumn;

    bool operator==(const ColumnMapping &) const = default;

    // The columns named by the mapping with what they are, for `pelgrin-data info`:
    // "Voltage(V) → 電圧 (V)" and the like.
    QStringList describe() const;

    QJsonObject toJson() const;
    static ColumnMapping fromJson(const QJsonObject &json);
    // A mapping the viewer saved as a JSON file; none when the file cannot be read or holds
    // no JSON object.
    static std::optional<ColumnMapping> fromFile(const QString &path);
};
