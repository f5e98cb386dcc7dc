/*
 * Stores samples column by column. append checks the time order, records a segment break, pushes
 * the time and each quantity, and packs the stamp text into one shared string with its end offset.
 * stamp cuts a sample's text back out between two consecutive end offsets. The instrument setters
 * accept only an empty column or one that matches the current sample count, so they belong after
 * all samples are appended.
 */
#include "RecordedLog.h"

#include <stdexcept>

void RecordedLog::append(double seconds, std::string_view stamp, const Values &values,
                         bool newSegment)
{
    // Equal times are allowed; only a decrease throws, and it throws before anything is changed.
    if (!m_times.empty() && seconds < m_times.back())
        throw std::invalid_argument("RecordedLog: time runs backwards");
    // A break on the very first sample is not recorded, so breaks never holds 0.
    if (newSegment && !m_times.empty())
        m_breaks.push_back(m_times.size());
    m_times.push_back(seconds);
    for (std::size_t q = 0; q < QuantityCount; ++q)
        m_values[q].push_back(values[q]);
    m_stamps.append(stamp);
    // Each end is the offset just past this stamp, so stamp i spans from end i-1 (or 0) to end i.
    m_stampEnds.push_back(m_stamps.size());
}

void RecordedLog::reserve(std::size_t samples)
{
    m_times.reserve(samples);
    for (auto &column : m_values)
        column.reserve(samples);
    m_stampEnds.reserve(samples);
    // Time-of-day and fastest-mode stamps are mostly 7 to 8 characters.
    m_stamps.reserve(samples * 8);
}

const std::vector<double> &RecordedLog::values(Quantity quantity) const
{
    // at() throws std::out_of_range for a Quantity outside the four columns.
    return m_values.at(static_cast<std::size_t>(quantity));
}

std::string_view RecordedLog::stamp(std::size_t index) const
{
    // at() throws std::out_of_range for an index at or past size().
    const std::size_t end = m_stampEnds.at(index);
    const std::size_t begin = index == 0 ? 0 : m_stampEnds.at(index - 1);
    return std::string_view(m_stamps).substr(begin, end - begin);
}

void RecordedLog::setInstrumentCycles(std::vector<std::int64_t> cycles)
{
    // An empty vector clears the column; any other length must equal the sample count.
    if (!cycles.empty() && cycles.size() != size())
        throw std::invalid_argument("RecordedLog: one cycle number per sample");
    m_instrumentCycles = std::move(cycles);
}

void RecordedLog::setInstrumentSteps(std::vector<std::int64_t> steps)
{
    if (!steps.empty() && steps.size() != size())
        throw std::invalid_argument("RecordedLog: one step number per sample");
    m_instrumentSteps = std::move(steps);
}
