/*
 * Cuts a recording down to the samples between two times and returns them as a new RecordedLog, so
 * a writer can treat a part of a recording like a whole one. between finds the index range by
 * binary search on the sorted times and copies the settings, moving the start date when times are
 * of the day. It then appends each sample with its stamp, values and segment flag. The matching
 * instrument cycle and step numbers are copied last.
 */
#include "LogSlice.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace {

constexpr double SecondsPerDay = 86400.0;

// Copies the entries from first up to end of an optional per-sample column. An empty column stays
// empty, which matches RecordedLog's rule that an instrument column is either empty or has one
// entry per sample.
std::vector<std::int64_t> part(const std::vector<std::int64_t> &column, std::size_t first,
                               std::size_t end)
{
    if (column.empty())
        return {};
    return {column.begin() + std::ptrdiff_t(first), column.begin() + std::ptrdiff_t(end)};
}

// Carries the log's settings onto the slice and moves the start date forward by `days` whole days.
// For example, a slice whose first sample is at 90000 s (day 1) gets the date one day after the
// log's.
void copySettings(const RecordedLog &log, RecordedLog &slice, double days)
{
    slice.setTimeBase(log.timeBase());
    slice.setChargeSource(log.chargeSource());
    slice.setHasTemperature(log.hasTemperature());
    slice.setStartDateFromFile(log.startDateFromFile());
    if (const auto &d = log.startDate()) {
        const QDate date = QDate(d->year, d->month, d->day).addDays(qint64(days));
        slice.setStartDate(RecordedLog::CivilDate{date.year(), date.month(), date.day()});
    }
}

} // namespace

namespace LogSlice {

RecordedLog between(const RecordedLog &log, double from, double to)
{
    // Reversed bounds are accepted by swapping them.
    if (to < from)
        std::swap(from, to);
    const auto &times = log.times();
    // lower_bound on from and upper_bound on to make both ends inclusive. With times 0, 1, 2, 3
    // and from=1, to=2, this gives first=1 and end=3, so indices 1 and 2 are taken.
    const std::size_t first =
        std::size_t(std::lower_bound(times.begin(), times.end(), from) - times.begin());
    const std::size_t end =
        std::size_t(std::upper_bound(times.begin(), times.end(), to) - times.begin());
    RecordedLog slice;
    // Only for a time-of-day base and a nonempty range, this counts the whole days before the
    // first sample. For example, times[first]=100000 gives floor(1.157)=1, so the times shift down
    // by 86400 and the date moves up by one day.
    const double days = first < end && log.timeBase() == RecordedLog::TimeBase::TimeOfDay
                            ? std::floor(times[first] / SecondsPerDay)
                            : 0.0;
    copySettings(log, slice, days);
    // An empty range still returns a slice that carries the settings.
    if (first >= end)
        return slice;
    slice.reserve(end - first);
    const auto &breaks = log.breaks();
    for (std::size_t i = first; i < end; ++i) {
        RecordedLog::Values values{};
        for (std::size_t q = 0; q < RecordedLog::QuantityCount; ++q)
            values[q] = log.values(RecordedLog::Quantity(q))[i];
        // A break at the slice's own first sample is dropped, since a first sample never begins a
        // segment. breaks is ascending, so binary_search applies.
        const bool newSegment = i > first && std::binary_search(breaks.begin(), breaks.end(), i);
        slice.append(times[i] - days * SecondsPerDay, log.stamp(i), values, newSegment);
    }
    // The instrument columns are set after the appends because their setters require exactly one
    // entry per sample already present.
    slice.setInstrumentCycles(part(log.instrumentCycles(), first, end));
    slice.setInstrumentSteps(part(log.instrumentSteps(), first, end));
    return slice;
}

} // namespace LogSlice
