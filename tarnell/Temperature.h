#pragma once

#include "DeviceImage.h"
#include "GaugeState.h"

#include <cstdint>

namespace tarnell {

// The temperature register as the level tables use it.
struct Temperature
{
    std::int32_t eighths = 0; // register shifted right by 5 with sign
    std::int32_t degrees = 0; // high byte as a signed byte
    std::int32_t segment = 1; // 1 below 10 C, 2 from 10, 3 from 20, 4 from 30

    static Temperature fromImage(const DeviceImage &image);

    // The table's level at this temperature, exact (may exceed 32 bits).
    std::int64_t levelOf(const Table &table) const;
};

} // namespace tarnell
