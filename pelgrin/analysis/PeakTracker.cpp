/*
 * Assigns each new peak to a track. Every peak-track pair within the tolerance is sorted by
 * distance (ties by peak, then track index) and taken greedily, closest first, so each peak and
 * each track is used at most once. Unmatched peaks open new tracks in peak order, and every
 * matched or new track's last centre is updated.
 */
#include "PeakTracker.h"

#include <algorithm>
#include <cmath>
#include <tuple>

void PeakTracker::add(std::vector<CurvePeak> &peaks)
{
    std::vector<std::tuple<double, std::size_t, std::size_t>> pairs;
    for (std::size_t p = 0; p < peaks.size(); ++p)
        for (std::size_t t = 0; t < m_last.size(); ++t) {
            const double distance = std::fabs(peaks[p].centre - m_last[t]);
            if (distance <= m_tolerance)
                pairs.emplace_back(distance, p, t);
        }
    std::sort(pairs.begin(), pairs.end());
    std::vector<bool> taken(m_last.size(), false);
    // 0 means unmatched, so track numbers left from an earlier call are cleared first.
    for (CurvePeak &peak : peaks)
        peak.track = 0;
    for (const auto &[distance, p, t] : pairs) {
        if (peaks[p].track != 0 || taken[t])
            continue;
        peaks[p].track = int(t) + 1;
        taken[t] = true;
    }
    for (CurvePeak &peak : peaks) {
        if (peak.track == 0) {
            m_last.push_back(peak.centre);
            peak.track = int(m_last.size());
        } else {
            m_last[std::size_t(peak.track - 1)] = peak.centre;
        }
    }
}
