/*
 * Drives one timer tick of the measurement display. It reads the device and checks that it
 * answered, then shows converted values, moves the needles and hands the voltage to the battery
 * check page. Readings live in the shared DeviceState; only m_deviceMissing carries over between
 * ticks, marking a missed answer.
 */
#include "MeasurementRefresh.h"

#include "BatteryCheckPage.h"
#include "ChargeDischargePage.h"
#include "Clock.h"
#include "Conversions.h"
#include "DeviceState.h"
#include "MeasurementRead.h"
#include "NumberFormat.h"

namespace {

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
    // Shortly after midnight no read is made; the tick only runs discovery.
    if (m_clock.secondsSinceMidnight() < MeasurementRead::QuietSecondsAfterMidnight) {
        m_hooks.runDiscovery();
        return;
    }
    const bool fastest = m_hooks.fastestMode();
    // Skip ROM is asked for only in the fastest mode, and only when the hook is set.
    const bool skipRom = fastest && m_hooks.fastestSkipsRom && m_hooks.fastestSkipsRom();
    if (!MeasurementRead::ReadDevice(m_state, m_bus, fastest, skipRom))
        return; // no presence pulse: hold everything as it is
    if (!MeasurementRead::DeviceAnswered(m_state)) {
        m_hooks.runDiscovery();
        // The first miss only sets the flag; the warning appears if the next tick misses too.
        if (m_deviceMissing)
            m_hooks.setWarningVisible(true);
        else
            m_deviceMissing = true;
        return;
    }
    // A device that is back after a miss gets its sense resistor reread before its values are
    // shown.
    if (m_deviceMissing)
        m_hooks.rereadSenseResistor();
    m_deviceMissing = false;
    m_hooks.setWarningVisible(false);
    // The readouts are refreshed before the needles and the battery check, which read the same
    // Measured fields of the state.
    DataKIV();
    updateNeedles();
    m_batteryCheck.BatteryModule(m_state.MeasuredVoltage);
    if (m_hooks.measured)
        m_hooks.measured(fastest);
}

void MeasurementRefresh::DataKIV()
{
    ConvertMeasurements(m_state);
    m_meters.showSpecialFeature(m_state.RegSpecialFeature);
    m_meters.setRoundVoltageText(fromStd(VoltageText(m_state.MeasuredVoltage)));
    m_meters.setRoundTempText(fromStd(TemperatureText(m_state.MeasuredTemperature)));
    m_meters.setRoundCurrentText(fromStd(CurrentText(m_state.MeasuredCurrent)));
    m_meters.setICAText(fromStd(AccumulatedChargeText(m_state.AccumulatedCharge)));
}

void MeasurementRefresh::updateNeedles()
{
    m_meters.UpdateVoltNeedle(m_state.MeasuredVoltage);
    m_meters.UpdateAccNeedle(m_state.AccumulatedCharge, m_hooks.ratedCapacity());
    m_meters.UpdateTempNeedle(m_state.MeasuredTemperature);
    m_meters.UpdateCurrentNeedle(m_state.MeasuredCurrent);
}
