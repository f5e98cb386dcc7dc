#include "MeasurementRead.h"

#include "Conversions.h"
#include "DeviceIndexError.h"
#include "DeviceMap.h"
#include "Read_Write.h"

namespace MeasurementRead {

namespace {

// Reads the measurement registers with Skip ROM, giving the selection back afterwards
// whatever happens.
bool readMeasurementsSkippingRom(DeviceState &state, VemlinkBus &bus)
{
    struct Restore
    {
        DeviceState &state;
        std::int16_t selected;
        ~Restore() { state.SelectedDevice = selected; }
    } restore{state, state.SelectedDevice};
    state.SelectedDevice = DeviceMap::SkipROMDevice;
    return Read_Write::ReadMeasurements(state, bus);
}

} // namespace

bool ReadDevice(DeviceState &state, VemlinkBus &bus, bool fastest, bool skipRom)
{
    try {
        if (fastest && skipRom)
            return readMeasurementsSkippingRom(state, bus);
        if (fastest)
            return Read_Write::ReadMeasurements(state, bus);
        return Read_Write::ReadAllRegisters(state, bus);
    } catch (const DeviceIndexError &) {
        // A selection that no longer fits the found list (the bus was searched again, say)
        // is a device that cannot be read: treated as missing, so discovery sets it right.
        state.RegEEPROM = DeviceMap::NoDeviceByte;
        return true;
    }
}

bool DeviceAnswered(const DeviceState &state)
{
    return state.RegEEPROM != DeviceMap::NoDeviceByte ||
           state.SelectedDevice == DeviceMap::UnidentifiedDevice;
}

Outcome ReadAndConvert(DeviceState &state, VemlinkBus &bus, bool fastest, bool skipRom)
{
    if (!ReadDevice(state, bus, fastest, skipRom))
        return Outcome::NoPresence;
    if (!DeviceAnswered(state))
        return Outcome::DeviceMissing;
    ConvertMeasurements(state);
    return Outcome::Measured;
}

bool ReadSenseResistance(DeviceState &state, VemlinkBus &bus)
{
    // The recall drops any unstored change of the block's shadow RAM: what is used is what
    // EEPROM holds.
    Read_Write::RecallEEPROM(state, bus, DeviceMap::EEPROMBlock1Address);
    if (!Read_Write::ReadMemory(state, bus, DeviceMap::SenseResistorCodeAddress, 1))
        return false;
    state.SenseResistance =
        SenseResistanceFromCode(state.ReadBuffer(DeviceMap::SenseResistorCodeAddress));
    return true;
}

} // namespace MeasurementRead
