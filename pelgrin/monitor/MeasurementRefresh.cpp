#include "MeasurementRefresh.h"

#include "BatteryCheckPage.h"
#include "ChargeDischargePage.h"
#include "Clock.h"
#include "Conversions.h"
#include "DeviceIndexError.h"
#include "DeviceMap.h"
#include "DeviceState.h"
#include "NumberFormat.h"
#include "Read_Write.h"

namespace {

// Right after midnight the clock-driven parts of the device settle; only discovery runs.
constexpr double kQuietSecondsAfterMidnight = 10.0;

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

MeasurementRefresh::MeasurementRefresh(DeviceState &state, VemlinkBus &bus, Clock &clock,
                                       ChargeDischargePage &meters, BatteryCheckPage &batteryCheck,
                                       Hooks hooks)
    : m_state(state), m_bus(bus), m_clock(clock), m_meters(meters), m_batteryCheck(batteryCheck),
      m_hooks(std::move(hooks))
{
}

void MeasurementRefresh::ReadTimer_Timer()
{
    if (m_clock.secondsSinceMidnight() < kQuietSecondsAfterMidnight) {
        m_hooks.runDiscovery();
        return;
    }
    if (!readDevice())
        return; // no presence pulse: hold everything as it is
    if (!deviceIsValid()) {
        m_hooks.runDiscovery();
        if (m_deviceMissing)
            m_hooks.setWarningVisible(true);
        else
            m_deviceMissing = true;
        return;
    }
    if (m_deviceMissing)
        m_hooks.rereadSenseResistor();
    m_deviceMissing = false;
    m_hooks.setWarningVisible(false);
    DataKIV();
    updateNeedles();
    m_batteryCheck.BatteryModule(m_state.MeasuredVoltage);
    if (m_hooks.measured)
        m_hooks.measured(m_hooks.fastestMode());
}

bool MeasurementRefresh::readDevice()
{
    try {
        if (m_hooks.fastestMode())
            return Read_Write::ReadMeasurements(m_state, m_bus);
        return Read_Write::ReadAllRegisters(m_state, m_bus);
    } catch (const DeviceIndexError &) {
        // A selection that no longer fits the found list (the bus was searched again, say)
        // is a device that cannot be read: treated as missing, so discovery sets it right.
        m_state.RegEEPROM = DeviceMap::NoDeviceByte;
        return true;
    }
}

bool MeasurementRefresh::deviceIsValid() const
{
    return m_state.RegEEPROM != DeviceMap::NoDeviceByte ||
           m_state.SelectedDevice == DeviceMap::UnidentifiedDevice;
}

void MeasurementRefresh::DataKIV()
{
    GuardSenseResistance(m_state);
    m_meters.showSpecialFeature(m_state.RegSpecialFeature);
    ConvertVoltage(m_state);
    m_meters.setRoundVoltageText(fromStd(VoltageText(m_state.MeasuredVoltage)));
    ConvertTemperature(m_state);
    m_meters.setRoundTempText(fromStd(TemperatureText(m_state.MeasuredTemperature)));
    ConvertCurrent(m_state);
    m_meters.setRoundCurrentText(fromStd(CurrentText(m_state.MeasuredCurrent)));
    ConvertAccumulatedCharge(m_state);
    m_meters.setICAText(fromStd(AccumulatedChargeText(m_state.AccumulatedCharge)));
}

void MeasurementRefresh::updateNeedles()
{
    m_meters.UpdateVoltNeedle(m_state.MeasuredVoltage);
    m_meters.UpdateAccNeedle(m_state.AccumulatedCharge, m_hooks.ratedCapacity());
    m_meters.UpdateTempNeedle(m_state.MeasuredTemperature);
    m_meters.UpdateCurrentNeedle(m_state.MeasuredCurrent);
}
