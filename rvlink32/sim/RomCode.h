#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace rvsim {

// A device's 64-bit ROM in bus order: family code first, CRC byte last.
using Rom = std::array<std::uint8_t, 8>;

// CRC-8 with polynomial x^8 + x^5 + x^4 + 1 (reflected 0x8C), initial value 0.
std::uint8_t crc8(const std::uint8_t *data, std::size_t size);

bool romCrcValid(const Rom &rom);

// Family code, then the low 48 bits of serial (least significant byte first), then the CRC.
Rom makeRom(std::uint8_t family, std::uint64_t serial);

// Sixteen upper-case hex digits, CRC byte first and family code last, as the program shows it.
std::string romText(const Rom &rom);

// Bit n of the ROM as the bus sends it: bit 0 is the lowest bit of the family code.
bool romBit(const Rom &rom, int bit);

} // namespace rvsim
