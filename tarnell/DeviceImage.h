#pragma once

#include "tarnell2_1.h"

#include <cstdint>

namespace tarnell {

// Byte-wise view of the device memory image inside a record. Every read takes the low
// 8 bits of the element, so a caller's stray high bits never reach the arithmetic.
class DeviceImage
{
public:
    explicit DeviceImage(TarnellRecord &record) : m_record(record) {}

    int byte(int address) const;
    int signedByte(int address) const;
    // high * 256 + low, from the byte at address and the next one.
    int unsignedWord(int address) const;
    int signedWord(int address) const;

    void put(int address, std::int32_t value);
    // Bits 8-15 of value at address, bits 0-7 at the next address.
    void putPair(int address, std::int32_t value);

private:
    std::int32_t &slot(int address) const;

    TarnellRecord &m_record;
};

} // namespace tarnell
