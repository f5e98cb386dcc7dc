/*
 * Time estimates from the last computed current; within 5 mA of zero the current counts as rest
 * and gives nothing.
 */
#include "GaugeReading.h"

#include <algorithm>

std::optional<double> GaugeReading::hoursToEmpty(int remaining) const
{
    if (currentMa > -RestCurrentMa)
        return std::nullopt;
    // Negative remaining counts as 0; 1200 mAh at -400 mA gives 3 hours.
    return std::max(0, remaining) / -currentMa;
}

std::optional<double> GaugeReading::hoursToFull() const
{
    if (currentMa < RestCurrentMa)
        return std::nullopt;
    return std::max(0, levelA - charge) / currentMa;
}
