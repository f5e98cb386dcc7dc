#pragma once

#include <cstdint>

// Addresses, register bits, function commands and family codes of the battery monitor.
namespace DeviceMap {

// Memory map (single-byte addresses; two-byte registers are MSB first).
inline constexpr std::uint8_t StatusAddress = 0x01;
inline constexpr std::uint8_t EEPROMAddress = 0x07;
inline constexpr std::uint8_t SpecialFeatureAddress = 0x08;
inline constexpr std::uint8_t VoltageAddress = 0x0C;
inline constexpr std::uint8_t CurrentAddress = 0x0E;
inline constexpr std::uint8_t AccumulatedAddress = 0x10;
inline constexpr std::uint8_t TemperatureAddress = 0x18;
inline constexpr std::uint8_t EEPROMBlock1Address = 0x30;
inline constexpr std::uint8_t StatusDefaultAddress = 0x31;
inline constexpr std::uint8_t CurrentOffsetAddress = 0x33;
inline constexpr std::uint8_t SenseResistorCodeAddress = 0x34;

// Status register 0x01 and its power-on default 0x31.
inline constexpr std::uint8_t PMOD = 0x20;
inline constexpr std::uint8_t RNAOP = 0x10;
inline constexpr std::uint8_t UVEN = 0x08;
// EEPROM register 0x07.
inline constexpr std::uint8_t EEC = 0x80;
inline constexpr std::uint8_t LOCK = 0x40;
inline constexpr std::uint8_t BL1 = 0x02;
inline constexpr std::uint8_t BL0 = 0x01;
// Special feature register 0x08.
inline constexpr std::uint8_t POR = 0x80;
inline constexpr std::uint8_t PIO = 0x40;

// Memory function commands.
inline constexpr std::uint8_t ReadDataCommand = 0x69;
inline constexpr std::uint8_t WriteDataCommand = 0x6C;
inline constexpr std::uint8_t CopyDataCommand = 0x48;
inline constexpr std::uint8_t RecallDataCommand = 0xB8;

// Family codes under which the monitor appears in a ROM search.
inline constexpr std::uint8_t FamilyCode = 0x51;
inline constexpr std::uint8_t FamilyCodeAlt = 0xD1;

constexpr bool IsMonitorFamily(unsigned familyCode)
{
    return familyCode == FamilyCode || familyCode == FamilyCodeAlt;
}

// An undriven bus reads as all ones, so this value in the EEPROM register means no device.
inline constexpr std::uint8_t NoDeviceByte = 0xFF;

// The built-in sense resistor (code 0) and the ohms per step of the code.
inline constexpr float BuiltInSenseResistance = 0.025f;
inline constexpr double SenseResistorCodeStepsPerOhm = 4000.0;

// Both buffers mirror addresses 0..256.
inline constexpr int BufferSize = 257;

// SelectedDevice: Skip ROM, the first/last discovered device, the all-ones ROM.
inline constexpr std::int16_t SkipROMDevice = 0;
inline constexpr std::int16_t FirstDevice = 1;
inline constexpr std::int16_t LastDevice = 8;
inline constexpr std::int16_t UnidentifiedDevice = 10;

// Ranges read by the two refresh reads.
inline constexpr int AllRegistersCount = 26;
inline constexpr int MeasurementsCount = 14;

} // namespace DeviceMap
