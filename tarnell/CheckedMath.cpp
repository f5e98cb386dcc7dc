#include "CheckedMath.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace tarnell {

std::int32_t CheckedMath::narrow(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        refuse();
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t CheckedMath::truncate(double value)
{
    // Written so that NaN fails both comparisons.
    if (!(value > -2147483649.0 && value < 2147483648.0)) {
        refuse();
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

float CheckedMath::toFloat(double value)
{
    if (!(std::fabs(value) <= static_cast<double>(FLT_MAX))) {
        refuse();
        return 0.0f;
    }
    return static_cast<float>(value);
}

} // namespace tarnell
