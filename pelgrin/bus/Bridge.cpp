#include "Bridge.h"

#include <initializer_list>

namespace Bridge {

namespace {

constexpr std::uint8_t kChannelAccess = 0xF5;
constexpr std::uint8_t kBusChannel = 0x2C;
constexpr std::uint8_t kGeneralChannel = 0x6C;
constexpr std::uint8_t kEvenLines = 0x55;
constexpr std::uint8_t kOddLines = 0xAA;
constexpr std::int16_t kTrue = -1;

bool access(VemlinkBus &bus, int rom, std::uint8_t channel)
{
    if (!bus.VemlinkReset())
        return false;
    bus.MatchROM(rom);
    for (const std::uint8_t byte : {kChannelAccess, channel, std::uint8_t{0xFF}})
        bus.SendData(byte);
    bus.ReadData();
    return true;
}

// One byte slot as the sequences use it: write the lines, then sample them.
std::uint8_t exchange(VemlinkBus &bus, std::uint8_t byte)
{
    bus.SendData(byte);
    return bus.ReadData();
}

void exchangeAll(VemlinkBus &bus, std::initializer_list<std::uint8_t> bytes)
{
    for (const std::uint8_t byte : bytes)
        exchange(bus, byte);
}

void rewriteLines(VemlinkBus &bus, std::uint8_t keep, std::uint8_t set)
{
    const std::uint8_t b = bus.ReadData();
    bus.SendData(static_cast<std::uint8_t>((b & keep) | set));
}

// Two data bits per byte: the odd line clocks, the even line carries the bit in the
// first (`first`) and second (`second`) half of the byte.
std::uint8_t twoBitSlot(bool first, bool second)
{
    std::uint8_t c = 0x22;
    if (first)
        c |= 0x05;
    if (second)
        c |= 0x50;
    return c;
}

} // namespace

bool Access2Wire(VemlinkBus &bus, int rom2Wire)
{
    return access(bus, rom2Wire, kBusChannel);
}

bool AccessGP2(VemlinkBus &bus, int rom2Wire)
{
    return access(bus, rom2Wire, kGeneralChannel);
}

bool Access3Wire(VemlinkBus &bus, int romGpio)
{
    return access(bus, romGpio, kBusChannel);
}

bool AccessGP1(VemlinkBus &bus, int romGpio)
{
    return access(bus, romGpio, kGeneralChannel);
}

void CLOCKHigh(VemlinkBus &bus)
{
    rewriteLines(bus, kEvenLines, kOddLines);
}

void CLOCKLow(VemlinkBus &bus)
{
    rewriteLines(bus, kEvenLines, 0);
}

void DATAHigh(VemlinkBus &bus)
{
    rewriteLines(bus, kOddLines, kEvenLines);
}

void DATALow(VemlinkBus &bus)
{
    rewriteLines(bus, kOddLines, 0);
}

void GPIOHigh(VemlinkBus &bus)
{
    CLOCKHigh(bus);
}

void GPIOLow(VemlinkBus &bus)
{
    CLOCKLow(bus);
}

void ResetHigh(VemlinkBus &bus)
{
    DATAHigh(bus);
}

void ResetLow(VemlinkBus &bus)
{
    DATALow(bus);
}

void Start2Wire(VemlinkBus &bus)
{
    exchangeAll(bus, {0xFF, 0x0A});
}

void Stop2Wire(VemlinkBus &bus)
{
    exchangeAll(bus, {0xE8, 0xFF});
    bus.VemlinkReset();
}

void RSTHigh(VemlinkBus &bus, int rom2Wire)
{
    exchange(bus, 0xFF);
    if (Access2Wire(bus, rom2Wire))
        exchange(bus, 0x55);
}

void RSTLow(VemlinkBus &bus, int rom2Wire)
{
    exchange(bus, 0xAA);
    if (Access2Wire(bus, rom2Wire))
        exchange(bus, 0xFF);
    bus.VemlinkReset();
}

bool SendByte_2Wire(VemlinkBus &bus, std::uint8_t data)
{
    for (int bit = 7; bit > 0; bit -= 2)
        exchange(bus, twoBitSlot((data >> bit) & 1, (data >> (bit - 1)) & 1));
    const bool acknowledged = (exchange(bus, 0xD5) & 0x01) == 0;
    exchange(bus, 0x57);
    return acknowledged;
}

std::uint8_t ReadByte_2Wire(VemlinkBus &bus, std::int16_t ack)
{
    unsigned v = 0;
    for (int i = 0; i < 8; ++i) {
        exchange(bus, 0x55);
        v = (v << 1) | (exchange(bus, 0xFF) & 0x01u);
    }
    if (ack == kTrue)
        exchangeAll(bus, {0x55, 0x00, 0xAA, 0x00});
    else
        exchangeAll(bus, {0x55, 0xFF, 0x55});
    return static_cast<std::uint8_t>(v);
}

void SendByte_3Wire(VemlinkBus &bus, std::uint8_t data)
{
    for (int bit = 0; bit < 8; bit += 2)
        exchange(bus, twoBitSlot((data >> bit) & 1, (data >> (bit + 1)) & 1));
}

std::uint8_t ReadByte_3Wire(VemlinkBus &bus)
{
    unsigned v = 0;
    for (int i = 0; i < 8; ++i) {
        v >>= 1;
        if (exchange(bus, 0x55) & 0x40u)
            v |= 0x80u;
        exchange(bus, 0xFF);
    }
    return static_cast<std::uint8_t>(v);
}

std::uint8_t Mirror(std::uint8_t data)
{
    std::uint8_t result = 0;
    for (int i = 0; i < 8; ++i) {
        if (data & (1u << i))
            result |= static_cast<std::uint8_t>(1u << (7 - i));
    }
    return result;
}

} // namespace Bridge
