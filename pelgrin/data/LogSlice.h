#pragma once

#include "RecordedLog.h"

// The samples of a recording between two times, as a recording of their own, so every writer
// (CSV, Battery Data Format, our log) writes a part of a recording as it writes a whole one.
namespace LogSlice {

// The samples with from <= time <= to, their stamps, breaks and instrument numbers; on a
// clock of the day, times and date move to the slice's first day.
RecordedLog between(const RecordedLog &log, double from, double to);

} // namespace LogSlice
