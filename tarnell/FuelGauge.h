#pragma once

#include "GaugeState.h"
#include "tarnell2_1.h"

#include <cstdint>

namespace tarnell {

// One fuel gauge: the state kept between calls and the dispatch of one call. A call
// works on copies of the record and the state and commits both only when it succeeds,
// so a refused call or a voltage flag leaves everything as it was.
class FuelGauge
{
public:
    constexpr FuelGauge() = default;

    // Returns TARNELL_DONE, TARNELL_NO_VOLTAGE or TARNELL_REFUSED.
    std::int32_t call(TarnellRecord &record);

    const GaugeState &state() const { return m_state; }

private:
    static std::int32_t run(std::int32_t mode, TarnellRecord &record, GaugeState &state);

    GaugeState m_state{};
};

} // namespace tarnell
