/*
 * Builds, checks, prints and indexes 64-bit device ROMs, using a bit-serial CRC-8 that feeds in
 * each byte least significant bit first.
 */
#include "RomCode.h"

namespace rvsim {

std::uint8_t crc8(const std::uint8_t *data, std::size_t size)
{
    std::uint8_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        std::uint8_t byte = data[i];
        for (int bit = 0; bit < 8; ++bit) {
            const bool mix = ((crc ^ byte) & 0x01) != 0;
            crc = static_cast<std::uint8_t>(crc >> 1);
            if (mix)
                crc ^= 0x8C;
            byte = static_cast<std::uint8_t>(byte >> 1);
        }
    }
    return crc;
}

bool romCrcValid(const Rom &rom)
{
    // The CRC covers the family code and the six serial bytes, not the CRC byte itself.
    return crc8(rom.data(), 7) == rom[7];
}

Rom makeRom(std::uint8_t family, std::uint64_t serial)
{
    Rom rom{};
    rom[0] = family;
    // Bits of serial above the low 48 are dropped.
    for (std::size_t i = 1; i < 7; ++i) {
        rom[i] = static_cast<std::uint8_t>(serial & 0xFF);
        serial >>= 8;
    }
    rom[7] = crc8(rom.data(), 7);
    return rom;
}

std::string romText(const Rom &rom)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    // Walking backwards prints the CRC byte first and the family code last.
    for (std::size_t i = rom.size(); i-- > 0;) {
        text.push_back(digits[rom[i] >> 4]);
        text.push_back(digits[rom[i] & 0x0F]);
    }
    return text;
}

bool romBit(const Rom &rom, int bit)
{
    // Example: bit 9 is bit 1 of byte 1.
    const auto index = static_cast<std::size_t>(bit / 8);
    return ((rom.at(index) >> (bit % 8)) & 0x01) != 0;
}

} // namespace rvsim
