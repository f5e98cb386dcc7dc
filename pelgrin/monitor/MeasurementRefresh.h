#pragma once

#include <functional>

class BatteryCheckPage;
class ChargeDischargePage;
class Clock;
class VemlinkBus;
struct DeviceState;

// The once-a-second refresh: reads the device, decides whether a real device answered,
// converts and shows the measurements, and moves the five needles. A device that stops
// answering is searched for again; the warning frame appears from the second failed
// read in a row.
class MeasurementRefresh
{
public:
    // What the refresh needs from the main window.
    struct Hooks
    {
        std::function<bool()> fastestMode;           // the interval shows "最高速"
        std::function<void()> runDiscovery;          // device discovery
        std::function<void()> rereadSenseResistor;   // after the device came back
        std::function<void(bool)> setWarningVisible; // framNoKIV
        std::function<float()> ratedCapacity;        // mAh; 0 means the 2000 mAh scale
        // After the readouts show a valid device; the argument says the fastest mode read
        // only the measurement registers. May be empty.
        std::function<void(bool)> measured;
        // In the fastest mode, whether to read with Skip ROM (FastestAddressing's choice for
        // the bus). May be empty: the selection's own addressing.
        std::function<bool()> fastestSkipsRom;
    };

    MeasurementRefresh(DeviceState &state, VemlinkBus &bus, Clock &clock,
                       ChargeDischargePage &meters, BatteryCheckPage &batteryCheck, Hooks hooks);

    void ReadTimer_Timer();
    void DataKIV();
    bool DeviceMissing() const { return m_deviceMissing; }

private:
    void updateNeedles();

    DeviceState &m_state;
    VemlinkBus &m_bus;
    Clock &m_clock;
    ChargeDischargePage &m_meters;
    BatteryCheckPage &m_batteryCheck;
    Hooks m_hooks;
    bool m_deviceMissing = false;
};
