#pragma once

#include <cstdint>

// The bus as the register access commands see it. The adapter object implements it over
// the adapter library; tests implement it over the simulated board or a recording fake.
class VemlinkBus
{
public:
    virtual ~VemlinkBus() = default;

    // Resets the bus; true when a presence pulse answered.
    virtual bool VemlinkReset() = 0;
    // Addresses every device (0xCC).
    virtual void SkipROM() = 0;
    // Addresses the device at this position of the found-ROM list; 0 is the all-ones ROM.
    virtual void MatchROM(int romNumber) = 0;
    virtual void SendData(std::uint8_t data) = 0;
    virtual std::uint8_t ReadData() = 0;
};
