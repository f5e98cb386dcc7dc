#pragma once

#include "DeviceState.h"

#include <cstdint>

// Raw register bytes to volts, amperes, degrees and milliampere-hours, and back for the
// accumulated current register. Arithmetic in double precision; the charge is kept in single
// precision. None of these has undefined behaviour for any byte values or any
// SenseResistance: the guard keeps the resistance positive before anything divides by it.

// Two register bytes, MSB first, as a signed 16-bit value.
std::int16_t SignedRegisterValue(std::uint8_t msb, std::uint8_t lsb);
// The current register in steps of 15.625 uV: low three bits cleared (towards minus
// infinity), then divided by 8.
std::int16_t CurrentRegisterSteps(std::uint8_t msb, std::uint8_t lsb);

// A SenseResistance that is not greater than 0 (or not a number) becomes 0.025 ohms.
void GuardSenseResistance(DeviceState &state);

// Masks RegVoltageLSB to its significant bits 7..5 (stored back) and sets MeasuredVoltage.
void ConvertVoltage(DeviceState &state);
void ConvertTemperature(DeviceState &state);
// Both run the guard first, so they are safe on their own as well.
void ConvertCurrent(DeviceState &state);
// 6490 mAh or more is shown as the 2000 mAh full scale.
void ConvertAccumulatedCharge(DeviceState &state);
// The refresh conversion: guard, voltage, temperature, current, accumulated charge.
void ConvertMeasurements(DeviceState &state);

// The accumulated current register bytes for a charge; the raw value wraps modulo 65536.
// Throws ConversionError when the raw value is not a number or does not fit 32 bits.
struct AccumulatedRegisterBytes
{
    std::uint8_t msb = 0; // address 0x10
    std::uint8_t lsb = 0; // address 0x11
};
AccumulatedRegisterBytes AccumulatedCurrentRegister(float chargeMilliampHours,
                                                    float senseResistance);

// The sense resistor code at 0x34: 0 is the built-in 0.025 ohms, else code / 4000 ohms.
float SenseResistanceFromCode(std::uint8_t code);
// Milliohms x 4, rounded (ties to even), low 8 bits kept. Throws ConversionError when the
// product does not fit 32 bits or is not a number.
std::uint8_t SenseResistorCode(double milliohms);
