#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The fuel gauge's pack parameters as the device keeps them in EEPROM (0x20..0x3F) and as
// the gauge library's configure mode reads them: the full level (table A) and the two empty
// levels (tables B and C) at 0, 10, 20, 30 and 40 degrees, the scale, the curve points and
// the threshold. Encoding and decoding follow the library's arithmetic exactly, so what the
// program shows is what the library will use. Pure C++, no Qt.
namespace GaugeSettings {

inline constexpr int FirstAddress = 0x20;
inline constexpr int Bytes = 32;
// The bytes 0x20..0x3F, index = address - FirstAddress.
using Eeprom = std::array<std::uint8_t, Bytes>;
using Table = std::array<int, 5>; // mAh at 0, 10, 20, 30, 40 degrees

inline constexpr int ScaleOne = 4096; // the stored scale of 1.0

// The bytes a configuration write changes. The lifetime discharge counter (0x26, 0x27) is
// the library's, and 0x30, 0x31, 0x33..0x36 belong to other features of the device.
inline constexpr std::array<int, 14> Block0Addresses{0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x28,
                                                     0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F};
inline constexpr std::array<int, 10> Block1Addresses{0x32, 0x37, 0x38, 0x39, 0x3A,
                                                     0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

struct Settings
{
    Table full{};
    Table emptyB{};
    Table emptyC{};
    int scaleRaw = ScaleOne; // Scale x 4096, 1..65535
    std::array<int, 3> curveG{};
    std::array<int, 3> curveH{};
    int thresholdJ = 0;

    // As the library holds it: a single-precision float.
    double scale() const;
    bool operator==(const Settings &) const = default;
};

// What the library's configure mode makes of the bytes.
Settings Decode(const Eeprom &bytes);

// A level the encoding cannot hold: the entry of a table (index 0..4 for 0..40 degrees)
// and the range that would fit there, given the entries before it.
struct EncodeError
{
    enum class Table
    {
        Full,
        EmptyB,
        EmptyC
    };
    Table table = Table::Full;
    int index = 0;
    int value = 0;
    int lowest = 0;
    int highest = 0;
    // A full level above what the accumulated current register holds ("満充電に設定" would
    // write it there, and it would wrap): `highest` is that limit.
    bool beyondCounter = false;
};

struct Encoding
{
    Eeprom bytes{};
    // The settings the bytes give back: a scale other than 1.0 rounds levels to its steps.
    Settings stored;
    std::optional<EncodeError> error;
};

// The bytes for the settings, the others taken from `current`. A scale outside 1..65535
// must be refused by the caller before; levels that do not fit are reported, never wrapped,
// and so are full levels above HighestCounterLevel(current).
Encoding Encode(const Settings &settings, const Eeprom &current);

// The sense resistor the library divides by: the byte at 0x34 in quarters of a milliohm,
// 0 for the built-in 25 mOhm.
int SenseResistorQuarterMilliohms(const Eeprom &bytes);
// The highest charge (mAh) the accumulated current register holds, 32767 counts, converted
// as the library converts it: 8191 mAh at 25 mOhm.
int HighestCounterLevel(const Eeprom &bytes);

// Largest empty level C of the defaults: at 40 degrees level C is a single byte (at scale
// 1.0), and the steps above it follow it.
inline constexpr int DefaultReserveLimitMah = 255;
// Full level = the rated capacity, at most `highestFull`, at every temperature; empty level B
// 0; empty level C 10 % of the rated capacity, at most 255 mAh, at every temperature; scale
// 1.0, curves and threshold 0. Always encodable.
Settings Defaults(int ratedCapacityMah, int highestFull);

// Meaningful for the library: a scale, and a full level above both empty levels at every
// temperature. A blank EEPROM is not.
bool IsConfigured(const Settings &settings);

// The level of a table at a temperature register value (signed 16-bit), interpolated as
// the library does.
int LevelAt(const Table &table, std::int16_t temperatureRegister);

} // namespace GaugeSettings
