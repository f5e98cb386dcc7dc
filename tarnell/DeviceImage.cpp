/*
 * Reads and writes single device bytes through one bounds-checked slot, and builds 16-bit
 * big-endian words and byte pairs from those bytes.
 */
#include "DeviceImage.h"

#include <cstdlib>

namespace tarnell {

std::int32_t &DeviceImage::slot(int address) const
{
    // Addresses are the library's own constants; a bad one is a programming error.
    if (address < 0 || address >= TARNELL_DEVICE_BYTES) {
        std::abort();
    }
    return m_record.Device[address];
}

int DeviceImage::byte(int address) const
{
    return static_cast<int>(static_cast<std::uint32_t>(slot(address)) & 0xFFu);
}

int DeviceImage::signedByte(int address) const
{
    const int value = byte(address);
    return value >= 0x80 ? value - 0x100 : value;
}

int DeviceImage::unsignedWord(int address) const
{
    // The low byte comes from address + 1, so a word at 0x3F aborts in slot.
    return byte(address) * 256 + byte(address + 1);
}

int DeviceImage::signedWord(int address) const
{
    const int value = unsignedWord(address);
    // Example: bytes 0xFF and 0xFE give 65534, which is returned as -2.
    return value >= 0x8000 ? value - 0x10000 : value;
}

void DeviceImage::put(int address, std::int32_t value)
{
    slot(address) = value;
}

void DeviceImage::putPair(int address, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    // Bits above 15 are dropped, so -2 is written as 0xFF and then 0xFE.
    put(address, static_cast<std::int32_t>((bits & 0xFF00u) >> 8));
    put(address + 1, static_cast<std::int32_t>(bits & 0xFFu));
}

} // namespace tarnell
