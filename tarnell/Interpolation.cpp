/*
 * Linear interpolation between table breakpoints and between curve points, done in 64-bit integers
 * with the division last so that truncation happens once.
 */
#include "Interpolation.h"

namespace tarnell {

std::int64_t InterpolateSegment(std::int32_t lower, std::int32_t upper, std::int32_t t,
                                std::int32_t d)
{
    const std::int64_t span = static_cast<std::int64_t>(upper) - lower;
    const std::int64_t offset = static_cast<std::int64_t>(t) - 8 * static_cast<std::int64_t>(d);
    // Example: lower 100, upper 200, d 10 and t 40 (5 C) give 200 + 100 * -40 / 80 = 150.
    return upper + span * offset / 80;
}

std::int64_t curvePoint(const CurvePoints &points, std::int32_t tc)
{
    const std::int64_t p0 = points.at(0);
    const std::int64_t p1 = points.at(1);
    const std::int64_t p2 = points.at(2);
    if (tc <= 20) {
        return p1 - (p1 - p0) * tc / 20;
    }
    return p2 - (p2 - p1) * (tc - 20) / 20;
}

} // namespace tarnell
