#pragma once

#include "BatteryMonitor.h"
#include "BridgeBoard.h"
#include "Bus.h"

#include <vector>

namespace rvsim {

enum class DeviceKind
{
    Monitor,
    Foreign,
    Bridge
};

struct DeviceSpec
{
    DeviceKind kind = DeviceKind::Monitor;
    Rom rom{};
    bool alarm = false;
    MonitorSettings monitor;
    BridgeWires wires = BridgeWires::Two;
    // Seconds after the scenario was loaded.
    std::vector<AwayWindow> away;
};

struct PortSpec
{
    int type = 5;
    int number = 1;
    PortState state = PortState::Ready;
    bool presence = true;
    std::vector<DeviceSpec> devices;
};

// What the buses look like; ports not listed have no adapter.
struct ScenarioSpec
{
    static constexpr std::uint8_t MonitorFamily = 0x51;

    double speed = 1.0;
    std::vector<PortSpec> ports;

    // Serial port 1 with one battery monitor.
    static PortSpec defaultPort();
    // The ROM given to a device that the scenario does not give one.
    static Rom generatedRom(std::uint8_t family, int portType, int portNumber, int index);
};

} // namespace rvsim
