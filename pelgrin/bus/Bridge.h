#pragma once

#include "VemlinkBus.h"

#include <cstdint>

// Two- and three-wire serial devices behind a bridge board on the bus. After an access
// sequence every byte written to the board drives its two lines for four samples (even bits
// one line, odd bits the other) and the byte read back samples them. The board is chosen by
// its position in the found-ROM list, as the search recorded it.
namespace Bridge {

// The access sequences; false when no presence pulse answered (nothing else is sent).
bool Access2Wire(VemlinkBus &bus, int rom2Wire);
bool AccessGP2(VemlinkBus &bus, int rom2Wire);
bool Access3Wire(VemlinkBus &bus, int romGpio);
bool AccessGP1(VemlinkBus &bus, int romGpio);

// Line operations for use after an access: sample the lines, then drive one line high or
// low in all four samples and leave the other as sampled.
void CLOCKHigh(VemlinkBus &bus);
void CLOCKLow(VemlinkBus &bus);
void DATAHigh(VemlinkBus &bus);
void DATALow(VemlinkBus &bus);
void GPIOHigh(VemlinkBus &bus);
void GPIOLow(VemlinkBus &bus);
void ResetHigh(VemlinkBus &bus);
void ResetLow(VemlinkBus &bus);

void Start2Wire(VemlinkBus &bus);
void Stop2Wire(VemlinkBus &bus);
void RSTHigh(VemlinkBus &bus, int rom2Wire);
void RSTLow(VemlinkBus &bus, int rom2Wire);

// Most significant bit first; true when the device acknowledged.
bool SendByte_2Wire(VemlinkBus &bus, std::uint8_t data);
// `ack` True (-1) acknowledges the byte so the device goes on; anything else ends the read.
std::uint8_t ReadByte_2Wire(VemlinkBus &bus, std::int16_t ack);
// Least significant bit first.
void SendByte_3Wire(VemlinkBus &bus, std::uint8_t data);
std::uint8_t ReadByte_3Wire(VemlinkBus &bus);

// Bit i becomes bit 7 - i.
std::uint8_t Mirror(std::uint8_t data);

} // namespace Bridge
