#include "Conversions.h"

#include "Rounding.h"

namespace {

constexpr double VoltsPerStep = 0.00488;             // per step of the 11-bit value
constexpr double DegreesPerStep = 0.125;             // per step of bits 15..5
constexpr double SenseVoltsPerStep = 0.000015625;    // current register, after dropping 3 bits
constexpr double MilliampHourVoltsPerStep = 0.00625; // accumulated register, mAh x ohms
constexpr float ChargeLimit = 6490.0f;
constexpr float ChargeFullScale = 2000.0f;

} // namespace

std::int16_t SignedRegisterValue(std::uint8_t msb, std::uint8_t lsb)
{
    int raw = msb * 256 + lsb;
    if (msb > 0x7F)
        raw -= 65536;
    return static_cast<std::int16_t>(raw);
}

std::int16_t CurrentRegisterSteps(std::uint8_t msb, std::uint8_t lsb)
{
    const std::int32_t n = SignedRegisterValue(msb, lsb);
    // Two's complement AND and an exact division: -1 becomes -8, then -1.
    return static_cast<std::int16_t>((n & ~std::int32_t{7}) / 8);
}

void GuardSenseResistance(DeviceState &state)
{
    if (!(state.SenseResistance > 0.0f))
        state.SenseResistance = DeviceMap::BuiltInSenseResistance;
}

void ConvertVoltage(DeviceState &state)
{
    state.RegVoltageLSB &= 0xE0;
    const int raw = SignedRegisterValue(state.RegVoltageMSB, state.RegVoltageLSB);
    state.MeasuredVoltage = raw / 32.0 * VoltsPerStep;
}

void ConvertTemperature(DeviceState &state)
{
    const int raw = SignedRegisterValue(state.RegTempMSB, state.RegTempLSB);
    state.MeasuredTemperature = raw / 32.0 * DegreesPerStep;
}

void ConvertCurrent(DeviceState &state)
{
    GuardSenseResistance(state);
    const int steps = CurrentRegisterSteps(state.RegCurrentMSB, state.RegCurrentLSB);
    state.MeasuredCurrent = steps * SenseVoltsPerStep / static_cast<double>(state.SenseResistance);
}

void ConvertAccumulatedCharge(DeviceState &state)
{
    GuardSenseResistance(state);
    const int raw = SignedRegisterValue(state.RegAccumMSB, state.RegAccumLSB);
    // Only a corrupted, vanishingly small resistance can overflow single precision; the
    // result then saturates to infinity instead of being undefined.
    float charge =
        NarrowToSingle(raw * MilliampHourVoltsPerStep / static_cast<double>(state.SenseResistance));
    if (charge >= ChargeLimit)
        charge = ChargeFullScale;
    state.AccumulatedCharge = charge;
}

void ConvertMeasurements(DeviceState &state)
{
    GuardSenseResistance(state);
    ConvertVoltage(state);
    ConvertTemperature(state);
    ConvertCurrent(state);
    ConvertAccumulatedCharge(state);
}

AccumulatedRegisterBytes AccumulatedCurrentRegister(float chargeMilliampHours,
                                                    float senseResistance)
{
    const double raw = static_cast<double>(senseResistance) *
                       static_cast<double>(chargeMilliampHours) / MilliampHourVoltsPerStep;
    // Modulo 65536 through unsigned arithmetic: the same bytes as adding 65536 to a
    // negative value and shifting arithmetically.
    const auto wrapped = static_cast<std::uint32_t>(RoundToInt32(raw));
    return {static_cast<std::uint8_t>((wrapped >> 8) & 0xFF),
            static_cast<std::uint8_t>(wrapped & 0xFF)};
}

float SenseResistanceFromCode(std::uint8_t code)
{
    if (code == 0)
        return DeviceMap::BuiltInSenseResistance;
    return static_cast<float>(code / DeviceMap::SenseResistorCodeStepsPerOhm);
}

std::uint8_t SenseResistorCode(double milliohms)
{
    const auto code = static_cast<std::uint32_t>(RoundToInt32(milliohms * 4.0));
    return static_cast<std::uint8_t>(code & 0xFF);
}
