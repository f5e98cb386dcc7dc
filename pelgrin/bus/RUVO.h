#pragma once

#include <cstdint>

// The connection to the bus adapter.
struct RUVO
{
    std::int32_t handle = 0; // from RvExtendedStartSession; 0 before the first connection
    std::int16_t PortNum = 0;
    std::int16_t PortType = 0; // 5 serial adapter ("RS-232"), 6 USB adapter ("USB")
};
