#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The samples of a recording, kept column by column: the charts and the export walk one
// quantity at a time, and a long recording of millions of samples stays compact.
class RecordedLog
{
public:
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

private:
    std::vector<double> m_times;
    std::array<std::vector<double>, QuantityCount> m_values;
    // All stamps back to back; the end of each in m_stampEnds. One string per sample would
    // cost several times the stamp itself.
    std::string m_stamps;
    std::vector<std::size_t> m_stampEnds;
    std::vector<std::size_t> m_breaks;
};
