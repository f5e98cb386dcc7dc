/*
 * Supplies the default port and the ROMs given to devices that the scenario leaves unnamed.
 */
#include "Scenario.h"

namespace rvsim {

PortSpec ScenarioSpec::defaultPort()
{
    PortSpec port;
    DeviceSpec monitor;
    monitor.rom = generatedRom(MonitorFamily, port.type, port.number, 0);
    port.devices.push_back(monitor);
    return port;
}

Rom ScenarioSpec::generatedRom(std::uint8_t family, int portType, int portNumber, int index)
{
    // Index 0 on usb port 3 gives serial low bytes 01, 03 and 06, followed by the fixed fourth
    // byte.
    const auto serial =
        static_cast<std::uint64_t>(index + 1) | static_cast<std::uint64_t>(portNumber & 0xFF) << 8 |
        static_cast<std::uint64_t>(portType & 0xFF) << 16 | static_cast<std::uint64_t>(0x74) << 24;
    return makeRom(family, serial);
}

} // namespace rvsim
