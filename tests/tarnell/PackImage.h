#pragma once

#include "tarnell2_1.h"

#include <QtGlobal>

#include <cstdint>
#include <initializer_list>

// A realistic device image: a pack of about 900 mAh at 0 C, sense resistor 25 mOhm,
// Scale 0.875, measured at 3.9 V and 25.5 C with 2403 register units (600 mAh).
namespace packimage {

struct Poke
{
    int address;
    std::int32_t value;
};

inline std::int32_t &device(TarnellRecord &record, int address)
{
    if (address < 0 || address >= TARNELL_DEVICE_BYTES) {
        qFatal("device address %d outside the image", address);
    }
    return record.Device[address];
}

inline void poke(TarnellRecord &record, std::initializer_list<Poke> pokes)
{
    for (const Poke &p : pokes) {
        device(record, p.address) = p.value;
    }
}

// Register value as the two bytes of the accumulated-current register.
inline void setCharge(TarnellRecord &record, int raw)
{
    const auto bits = static_cast<std::uint16_t>(raw);
    poke(record, {{0x10, bits >> 8}, {0x11, bits & 0xFF}});
}

inline TarnellRecord packImage()
{
    TarnellRecord record{};
    poke(record, {
                     {0x20, 0x03}, {0x21, 0x84}, // A at 0 C: 900
                     {0x22, 40},   {0x23, 30},   {0x24, 20}, {0x25, 10}, {0x26, 0},
                     {0x27, 5},                              // discharge 100
                     {0x28, 0x0E}, {0x29, 0x00},             // Scale 3584 / 4096 = 0.875
                     {0x2A, 80},   {0x2B, 100},  {0x2C, 90}, // G
                     {0x2D, 20},   {0x2E, 40},   {0x2F, 30}, // H
                     {0x32, 50},                             // J
                     {0x34, 100},                            // 25 mOhm
                     {0x37, 40},   {0x38, 30},   {0x39, 20}, {0x3A, 10},             // B steps
                     {0x3B, 40},   {0x3C, 30},   {0x3D, 20}, {0x3E, 10}, {0x3F, 50}, // C
                     {0x0C, 0x63}, {0x0D, 0xE0}, // 799 steps: 3.899 V
                     {0x18, 0x19}, {0x19, 0x80}, // 25.5 C
                 });
    setCharge(record, 2403);
    return record;
}

} // namespace packimage
