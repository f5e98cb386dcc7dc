#pragma once

#include <QString>

#include <optional>

// What an alarm watches. The units are the ones the program shows: volts, milliamperes,
// degrees Celsius, milliampere-hours and seconds.
enum class AlarmQuantity
{
    Voltage,
    Current,
    Temperature,
    AccumulatedCharge,
    // The charge of the running phase so far, as a magnitude.
    PhaseCharge,
    // Seconds since the recording started; nothing while not recording.
    RecordingElapsed,
    // A charge or discharge phase has just ended: an event, not a value.
    PhaseEnded
};

enum class AlarmComparison
{
    Below,
    Above
};

// One condition: a quantity below or above a threshold for at least the hold time, or the
// end of a phase. Its text form ("voltage<1.0", "temperature>45", "phase-ended") is what
// settings and the command line use; the hold time travels beside it.
struct AlarmCondition
{
    static constexpr double DefaultHoldSeconds = 5.0;

    AlarmQuantity quantity = AlarmQuantity::Voltage;
    AlarmComparison comparison = AlarmComparison::Below;
    double threshold = 0.0;
    double holdSeconds = DefaultHoldSeconds;

    // Reads the text form; on failure gives nothing and, when `error` is set, a Japanese
    // reason. The hold time is the default.
    static std::optional<AlarmCondition> parse(const QString &text, QString *error = nullptr);
    // The text form, such as "voltage<1.0".
    QString text() const;
    // The condition as the user reads it, such as "電圧 < 1 V".
    QString description() const;

    bool isEvent() const { return quantity == AlarmQuantity::PhaseEnded; }
    // True when the value is on the firing side of the threshold.
    bool holds(double value) const;
    // True when the value is back on the other side by more than the hysteresis.
    bool clear(double value) const;

    // The name of a quantity in the text form ("voltage") and on screen ("電圧").
    static QString keyword(AlarmQuantity quantity);
    static QString displayName(AlarmQuantity quantity);
    static QString unit(AlarmQuantity quantity);
    // How far back over the threshold a value must go before the alarm can fire again:
    // about the noise of one reading, so a value resting on the threshold fires once.
    static double hysteresis(AlarmQuantity quantity);
    // The value as shown, in the quantity's unit and precision.
    static QString formatValue(AlarmQuantity quantity, double value);

    friend bool operator==(const AlarmCondition &, const AlarmCondition &) = default;
};
