/*
 * Carries out the monitor's memory commands over VemlinkBus. Each transaction goes through
 * StartCommand: a reset, then selectDevice chooses Skip ROM, or Match ROM by found position or by
 * 0, then the command byte. The block commands add one address byte. ReadMemory and WriteMemory
 * move bytes between the bus and the ReadBuffer and WriteBuffer of DeviceState. The register reads
 * then copy buffer bytes into the Reg fields of DeviceState.
 */
#include "Read_Write.h"

#include "DeviceText.h"

#include "Conversions.h"
#include "DeviceMap.h"

#include <string>

namespace {

// An address is sent as one byte; anything else would address the wrong location.
void checkAddress(int address)
{
    // blockCommand calls this before StartCommand, so a bad address throws before any reset.
    if (address < 0 || address > 0xFF)
        throw DeviceIndexError(DeviceText::arg(
            DeviceText::translate(
                "Read_Write", "内部エラー: アドレス %1 は範囲外です（有効なアドレスは 0〜255）。"),
            {std::to_string(address)}));
}

void selectDevice(const DeviceState &state, VemlinkBus &bus)
{
    const int device = state.SelectedDevice;
    if (device == DeviceMap::SkipROMDevice) {
        bus.SkipROM();
    } else if (device == DeviceMap::UnidentifiedDevice) {
        bus.MatchROM(0);
    } else if (device >= DeviceMap::FirstDevice && device <= DeviceMap::LastDevice) {
        // A position of 0 means the device has not been found. MeasurementRead::ReadDevice catches
        // this DeviceIndexError and reports the device as missing.
        const int position = state.DeviceROMIndex(device);
        if (position == 0)
            throw DeviceIndexError(DeviceText::arg(
                DeviceText::translate("Read_Write",
                                      "内部エラー: デバイス %1 はまだ見つかっていません。"
                                      "ネット・アドレスを探し直してください。"),
                {std::to_string(device)}));
        bus.MatchROM(position);
    } else {
        throw DeviceIndexError(DeviceText::arg(
            DeviceText::translate(
                "Read_Write",
                "内部エラー: 選択されたデバイス %1 は無効です（有効な値は 0〜8 と 10）。"),
            {std::to_string(device)}));
    }
}

// Both refresh reads take the measurement registers; only the full read takes the other two.
void copyMeasurementRegisters(DeviceState &state)
{
    using namespace DeviceMap;
    // Each register takes two bytes: MSB at its address, LSB at the next.
    state.RegVoltageMSB = state.ReadBuffer(VoltageAddress);
    state.RegVoltageLSB = state.ReadBuffer(VoltageAddress + 1);
    state.RegCurrentMSB = state.ReadBuffer(CurrentAddress);
    state.RegCurrentLSB = state.ReadBuffer(CurrentAddress + 1);
    state.RegAccumMSB = state.ReadBuffer(AccumulatedAddress);
    state.RegAccumLSB = state.ReadBuffer(AccumulatedAddress + 1);
    state.RegTempMSB = state.ReadBuffer(TemperatureAddress);
    state.RegTempLSB = state.ReadBuffer(TemperatureAddress + 1);
}

// The address byte directly follows the command. false comes only from a missing presence pulse.
bool blockCommand(DeviceState &state, VemlinkBus &bus, std::uint8_t command, int address)
{
    checkAddress(address);
    if (!Read_Write::StartCommand(state, bus, command))
        return false;
    Read_Write::SendByte(state, bus, static_cast<std::uint8_t>(address));
    return true;
}

} // namespace

namespace Read_Write {

bool StartCommand(DeviceState &state, VemlinkBus &bus, std::uint8_t command)
{
    if (!bus.VemlinkReset())
        return false;
    selectDevice(state, bus);
    SendByte(state, bus, command);
    return true;
}

void SendByte(DeviceState &, VemlinkBus &bus, std::uint8_t data)
{
    bus.SendData(data);
}

std::uint8_t ReceiveByte(DeviceState &, VemlinkBus &bus)
{
    return bus.ReadData();
}

bool ReadMemory(DeviceState &state, VemlinkBus &bus, int address, int count)
{
    if (!blockCommand(state, bus, DeviceMap::ReadDataCommand, address))
        return false;
    for (int i = 0; i < count; ++i) {
        // Checked before the read slot, so no byte is taken that has nowhere to go.
        std::uint8_t &slot = state.ReadBuffer(address + i);
        slot = ReceiveByte(state, bus);
    }
    return true;
}

bool WriteMemory(DeviceState &state, VemlinkBus &bus, int address, int count)
{
    if (!blockCommand(state, bus, DeviceMap::WriteDataCommand, address))
        return false;
    for (int i = 0; i < count; ++i)
        SendByte(state, bus, static_cast<std::uint8_t>(state.WriteBuffer(address + i) & 0xFF));
    return true;
}

bool CopyEEPROM(DeviceState &state, VemlinkBus &bus, int address)
{
    return blockCommand(state, bus, DeviceMap::CopyDataCommand, address);
}

bool RecallEEPROM(DeviceState &state, VemlinkBus &bus, int address)
{
    return blockCommand(state, bus, DeviceMap::RecallDataCommand, address);
}

bool ReadAllRegisters(DeviceState &state, VemlinkBus &bus)
{
    // Reading from 0x00 makes each ReadBuffer index equal to the register address, so the copies
    // can take registers by their addresses.
    if (!ReadMemory(state, bus, 0x00, DeviceMap::AllRegistersCount))
        return false;
    state.RegEEPROM = state.ReadBuffer(DeviceMap::EEPROMAddress);
    state.RegSpecialFeature = state.ReadBuffer(DeviceMap::SpecialFeatureAddress);
    copyMeasurementRegisters(state);
    return true;
}

bool ReadMeasurements(DeviceState &state, VemlinkBus &bus)
{
    // Reading from VoltageAddress fills the same buffer slots at the measurement addresses as the
    // full read, so copyMeasurementRegisters serves both.
    if (!ReadMemory(state, bus, DeviceMap::VoltageAddress, DeviceMap::MeasurementsCount))
        return false;
    copyMeasurementRegisters(state);
    return true;
}

bool WriteAccumulatedCurrent(DeviceState &state, VemlinkBus &bus, float chargeMilliampHours)
{
    // A resistance never read from the device would turn every charge into 0.
    GuardSenseResistance(state);
    const AccumulatedRegisterBytes bytes =
        AccumulatedCurrentRegister(chargeMilliampHours, state.SenseResistance);
    // MSB at AccumulatedAddress and LSB at the next address, the order copyMeasurementRegisters
    // reads them back in; both go out in one two-byte write.
    state.WriteBuffer(DeviceMap::AccumulatedAddress) = bytes.msb;
    state.WriteBuffer(DeviceMap::AccumulatedAddress + 1) = bytes.lsb;
    return WriteMemory(state, bus, DeviceMap::AccumulatedAddress, 2);
}

} // namespace Read_Write
