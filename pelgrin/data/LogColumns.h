#pragma once

#include "RecordedLog.h"
#include "Sample.h"

// A recording's columns as the analysis reads them, without a copy: valid while the
// recording lives and is not changed.
namespace LogColumns {

SampleColumns of(const RecordedLog &log);

} // namespace LogColumns
