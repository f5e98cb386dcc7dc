#pragma once

#include "VemlinkBus.h"

#include <QStringList>

#include <array>
#include <cstdint>

// A bus with one device that answers read data (0x69) from a memory image and takes
// write data (0x6C) into it; `answering` false makes it read 0xFF like a device that is
// gone while something else still answers the reset.
class MemoryBus : public VemlinkBus
{
public:
    bool presence = true;
    bool answering = true;
    std::array<std::uint8_t, 256> memory{};
    QStringList log; // "reset", "skip", "match n", "read 0C", "write 10"

    void setWord(int address, std::uint8_t msb, std::uint8_t lsb);

    bool VemlinkReset() override;
    void SkipROM() override;
    void MatchROM(int romNumber) override;
    void SendData(std::uint8_t data) override;
    std::uint8_t ReadData() override;

private:
    enum class Phase
    {
        Idle,
        Command,
        Address,
        Reading,
        Writing
    };
    Phase m_phase = Phase::Idle;
    std::uint8_t m_command = 0;
    std::uint8_t m_address = 0;
};
