#pragma once

#include <array>
#include <cstdint>

namespace rvsim {

// What a battery monitor keeps without power: both EEPROM blocks (0x20-0x3F) and the
// lock bits BL0 (bit 0) and BL1 (bit 1).
struct EepromImage
{
    static constexpr std::uint8_t FirstAddress = 0x20;
    static constexpr std::size_t Size = 32;

    std::array<std::uint8_t, Size> bytes{};
    std::uint8_t lockBits = 0;

    // A board never seen before: status copy 0x31 with PMOD and UVEN set, offset 0x33 zero,
    // sense resistor code 0x34 zero (the built-in resistor), everything else zero.
    static EepromImage defaults();

    bool operator==(const EepromImage &) const = default;
};

} // namespace rvsim
