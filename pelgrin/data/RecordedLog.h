#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The samples of a recording, kept column by column: the charts and the export walk one
// quantity at a time, and a long recording of millions of samples stays compact. Every file
// read, ours or another program's, becomes one of these; the viewer, the analysis and every
// writer read only this.
class RecordedLog
{
public:
    // What times() counts from.
    enum class TimeBase
    {
        TimeOfDay, // seconds since midnight of the first sample's day (local wall clock)
        Elapsed    // seconds since the start of the test; the file gave no clock time
    };
    // Where the Charge column comes from.
    enum class ChargeSource
    {
        Counter,        // the instrument's own counter (unwrapped where it reset)
        CurrentIntegral // the file has none: the integral of the current
    };
    struct CivilDate
    {
        int year = 0;
        int month = 0;
        int day = 0;
        bool operator==(const CivilDate &) const = default;
    };

    enum class Quantity
    {
        Voltage,     // V
        Current,     // mA
        Temperature, // degrees C
        Charge       // mAh
    };
    static constexpr std::size_t QuantityCount = 4;
    using Values = std::array<double, QuantityCount>;

    // `seconds` must not be below the previous sample's. `newSegment`: the sample follows a
    // break in the recording (its clock ran backwards, or another recording begins), so no
    // line joins it to the sample before.
    void append(double seconds, std::string_view stamp, const Values &values,
                bool newSegment = false);
    void reserve(std::size_t samples);

    std::size_t size() const { return m_times.size(); }
    bool empty() const { return m_times.empty(); }
    // Seconds since midnight of the first sample's day; they run on past 86400 across
    // midnight and never decrease. A segment after a break starts on the first day on which
    // its time of day does not lie before the previous sample.
    const std::vector<double> &times() const { return m_times; }
    const std::vector<double> &values(Quantity quantity) const;
    // The time stamp as the file wrote it. Throws std::out_of_range past the end.
    std::string_view stamp(std::size_t index) const;
    // Indices of the samples that begin a segment after a break, ascending; the first
    // sample is not among them.
    const std::vector<std::size_t> &breaks() const { return m_breaks; }

    TimeBase timeBase() const { return m_timeBase; }
    void setTimeBase(TimeBase base) { m_timeBase = base; }
    // The local date of the first sample's day, where known: with TimeOfDay, times() then
    // give the absolute time of every sample.
    const std::optional<CivilDate> &startDate() const { return m_startDate; }
    void setStartDate(const std::optional<CivilDate> &date) { m_startDate = date; }
    // True when the date was not in the samples but taken from the file (its modification
    // time), so whoever shows it can say so.
    bool startDateFromFile() const { return m_startDateFromFile; }
    void setStartDateFromFile(bool fromFile) { m_startDateFromFile = fromFile; }

    ChargeSource chargeSource() const { return m_chargeSource; }
    void setChargeSource(ChargeSource source) { m_chargeSource = source; }
    // False when the file has no temperature: the column then holds zeros.
    bool hasTemperature() const { return m_hasTemperature; }
    void setHasTemperature(bool has) { m_hasTemperature = has; }

    // The instrument's own cycle and step numbers, one per sample, where the file has them;
    // empty otherwise. Throws std::invalid_argument when a column's length is not size().
    const std::vector<std::int64_t> &instrumentCycles() const { return m_instrumentCycles; }
    const std::vector<std::int64_t> &instrumentSteps() const { return m_instrumentSteps; }
    void setInstrumentCycles(std::vector<std::int64_t> cycles);
    void setInstrumentSteps(std::vector<std::int64_t> steps);

private:
    std::vector<double> m_times;
    std::array<std::vector<double>, QuantityCount> m_values;
    // All stamps back to back; the end of each in m_stampEnds. One string per sample would
    // cost several times the stamp itself.
    std::string m_stamps;
    std::vector<std::size_t> m_stampEnds;
    std::vector<std::size_t> m_breaks;
    TimeBase m_timeBase = TimeBase::TimeOfDay;
    std::optional<CivilDate> m_startDate;
    bool m_startDateFromFile = false;
    ChargeSource m_chargeSource = ChargeSource::Counter;
    bool m_hasTemperature = true;
    std::vector<std::int64_t> m_instrumentCycles;
    std::vector<std::int64_t> m_instrumentSteps;
};
