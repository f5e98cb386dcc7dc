#pragma once

#include "Rounding.h"

#include <cfloat>
#include <cmath>

// Single precision for a value typed or computed in double, without infinities or NaN: an
// enormous value becomes the largest float of its sign, NaN becomes 0.
inline float ToSingle(double value)
{
    if (std::isnan(value))
        return 0.0f;
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return NarrowToSingle(value);
}
