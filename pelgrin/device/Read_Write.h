#pragma once

#include "DeviceState.h"
#include "VemlinkBus.h"

#include <cstdint>

// The memory functions of the battery monitor over the bus. Every transaction is: reset with
// presence check, selection by SelectedDevice (0 Skip ROM, 1..8 the found-ROM position held
// in DeviceROMIndex, 10 the all-ones ROM), the command byte, then the command's own bytes.
// Operations returning bool give false when no presence pulse answered; nothing is sent after
// the reset in that case. No CRC is read.
//
// Programming errors throw DeviceIndexError without touching the bus further: an address
// that is not one byte (before the reset), a SelectedDevice outside 0..8 and 10, or 1..8 with
// an empty DeviceROMIndex entry, which would silently address the all-ones ROM (after the
// reset, before the selection), a buffer index outside 0..256 (before the byte concerned is
// read or sent). Exceptions of the bus pass through unchanged.
namespace Read_Write {

bool StartCommand(DeviceState &state, VemlinkBus &bus, std::uint8_t command);
void SendByte(DeviceState &state, VemlinkBus &bus, std::uint8_t data);
std::uint8_t ReceiveByte(DeviceState &state, VemlinkBus &bus);

// Fills ReadBuffer(address .. address + count - 1); a count of 0 or less reads nothing.
bool ReadMemory(DeviceState &state, VemlinkBus &bus, int address, int count);
// Sends the low 8 bits of WriteBuffer(address .. address + count - 1).
bool WriteMemory(DeviceState &state, VemlinkBus &bus, int address, int count);
// Shadow bytes to EEPROM, and back, for the block starting at address.
bool CopyEEPROM(DeviceState &state, VemlinkBus &bus, int address);
bool RecallEEPROM(DeviceState &state, VemlinkBus &bus, int address);

// 26 bytes from 0x00 into ReadBuffer and all ten register copies.
bool ReadAllRegisters(DeviceState &state, VemlinkBus &bus);
// 14 bytes from 0x0C into ReadBuffer and the eight measurement copies.
bool ReadMeasurements(DeviceState &state, VemlinkBus &bus);
// Converts the charge with SenseResistance (guarded as for the refresh) and writes the accumulated
// current register. Throws ConversionError (before any bus traffic) when the charge cannot be
// converted.
bool WriteAccumulatedCurrent(DeviceState &state, VemlinkBus &bus, float chargeMilliampHours);

} // namespace Read_Write
