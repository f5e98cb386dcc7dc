#pragma once

#include <array>
#include <cstdint>

namespace tarnell {

// Capacity levels at 0, 10, 20, 30 and 40 degrees C.
using Table = std::array<std::int32_t, 5>;
// Curve points 0, 1 and 2.
using CurvePoints = std::array<std::int32_t, 3>;

// What the library remembers between calls. All zero until the first configure call;
// DivisorR stays 0 until then, which is how an unconfigured library is recognised.
struct GaugeState
{
    Table TableA{};
    Table TableB{};
    Table TableC{};
    CurvePoints CurveG{};
    CurvePoints CurveH{};
    std::int32_t ThresholdJ = 0;
    std::int32_t DivisorR = 0;
    std::int32_t LevelA = 0;
    std::int32_t LevelB = 0;
    std::int32_t LevelC = 0;
    std::int32_t ChargeRaw = 0;
    std::int32_t ChargeReference = 0;

    bool configured() const { return DivisorR != 0; }
    bool operator==(const GaugeState &) const = default;
};

} // namespace tarnell
