/*
 * Bundles a recording's time, four quantity columns and breaks into the analysis view.
 */
#include "LogColumns.h"

namespace LogColumns {

SampleColumns of(const RecordedLog &log)
{
    using Q = RecordedLog::Quantity;
    return {log.times(),
            log.values(Q::Voltage),
            log.values(Q::Current),
            log.values(Q::Temperature),
            log.values(Q::Charge),
            log.breaks()};
}

} // namespace LogColumns
