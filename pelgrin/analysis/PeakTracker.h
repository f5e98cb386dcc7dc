#pragma once

#include "CurvePeak.h"

#include <vector>

// Follows peaks from cycle to cycle: a peak continues the track whose last centre lies
// nearest, within a tolerance; the closest pairs are matched first and each track takes at
// most one peak per cycle. A peak that continues no track begins a new one.
class PeakTracker
{
public:
    explicit PeakTracker(double toleranceVolts) : m_tolerance(toleranceVolts) {}

    // The next cycle's peaks, ascending by centre; sets their track.
    void add(std::vector<CurvePeak> &peaks);
    int tracks() const { return int(m_last.size()); }

private:
    double m_tolerance;
    std::vector<double> m_last; // the last centre of each track, by track number - 1
};
