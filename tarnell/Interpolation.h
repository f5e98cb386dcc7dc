#pragma once

#include "GaugeState.h"

#include <cstdint>

namespace tarnell {

// upper + ((upper - lower) * (t - 8 * d)) / 80, truncating toward zero. With t in
// eighths of a degree and d the upper breakpoint in degrees this is the straight line
// through lower at d - 10 C and upper at d C. Computed in 64 bits, so it is exact for
// every 32-bit argument; the caller decides whether the result fits.
std::int64_t InterpolateSegment(std::int32_t lower, std::int32_t upper, std::int32_t t,
                                std::int32_t d);

// A curve point at tc whole degrees: points[1] at 0 C, points[0] at 20 C on the first
// line, points[2] at 20 C and points[1] at 40 C on the second.
std::int64_t curvePoint(const CurvePoints &points, std::int32_t tc);

} // namespace tarnell
