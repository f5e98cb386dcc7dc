#pragma once

#include "CheckedArray.h"
#include "DeviceMap.h"

#include <cstdint>

// The device as the program knows it: the buffers that mirror device memory by address, the
// raw register copies of the last refresh, the converted measurements and the selection used
// by every transaction. One instance belongs to the main window; everything starts at zero.
struct DeviceState
{
    // Only the low 8 bits of an element are sent; an element never assigned sends 0.
    CheckedArray<std::int32_t, DeviceMap::BufferSize> WriteBuffer{"WriteBuffer"};
    // The byte last read from each address; 0 until read.
    CheckedArray<std::uint8_t, DeviceMap::BufferSize> ReadBuffer{"ReadBuffer"};

    std::uint8_t RegEEPROM = 0;
    std::uint8_t RegSpecialFeature = 0;
    std::uint8_t RegVoltageMSB = 0;
    std::uint8_t RegVoltageLSB = 0;
    std::uint8_t RegCurrentMSB = 0;
    std::uint8_t RegCurrentLSB = 0;
    std::uint8_t RegAccumMSB = 0;
    std::uint8_t RegAccumLSB = 0;
    std::uint8_t RegTempMSB = 0;
    std::uint8_t RegTempLSB = 0;

    double MeasuredVoltage = 0.0;     // volts
    double MeasuredCurrent = 0.0;     // amperes, negative when discharging
    double MeasuredTemperature = 0.0; // degrees Celsius
    float AccumulatedCharge = 0.0f;   // milliampere-hours
    // Ohms. 0 until read from the device; the refresh replaces any non-positive value.
    float SenseResistance = 0.0f;

    // 0 Skip ROM, 1..8 the n-th discovered monitor, 10 the all-ones ROM.
    std::int16_t SelectedDevice = DeviceMap::SkipROMDevice;
    // Entry n (1..8): position of the n-th discovered monitor in the found-ROM list.
    CheckedArray<std::uint16_t, 9> DeviceROMIndex{"DeviceROMIndex"};
};
