#include "World.h"

#include "ForeignDevice.h"

#include <utility>

namespace rvsim {

namespace {

std::size_t indexOf(int type, int number)
{
    return static_cast<std::size_t>((type - 5) * World::PortsPerType + number);
}

std::vector<AwayWindow> shifted(std::vector<AwayWindow> away, double origin)
{
    for (AwayWindow &window : away) {
        window.leave += origin;
        window.back += origin;
    }
    return away;
}

} // namespace

World::World(const ScenarioSpec &spec, const std::filesystem::path &storeFolder, double now)
    : m_store(storeFolder)
{
    for (const PortSpec &port : spec.ports) {
        std::vector<std::unique_ptr<Device>> devices;
        for (const DeviceSpec &device : port.devices)
            devices.push_back(makeDevice(device, now));
        m_buses.at(indexOf(port.type, port.number)) =
            Bus(port.state, port.presence, std::move(devices));
    }
}

std::unique_ptr<Device> World::makeDevice(const DeviceSpec &spec, double now)
{
    std::vector<AwayWindow> away = shifted(spec.away, now);
    switch (spec.kind) {
    case DeviceKind::Monitor:
        return std::make_unique<BatteryMonitor>(spec.rom, spec.alarm, std::move(away), spec.monitor,
                                                m_store, now);
    case DeviceKind::Bridge:
        return std::make_unique<BridgeBoard>(spec.rom, spec.alarm, std::move(away), spec.wires);
    case DeviceKind::Foreign:
        break;
    }
    return std::make_unique<ForeignDevice>(spec.rom, spec.alarm, std::move(away));
}

bool World::validPort(int type, int number)
{
    return (type == 5 || type == 6) && number >= 0 && number < PortsPerType;
}

Bus &World::bus(int type, int number)
{
    return m_buses.at(indexOf(type, number));
}

void World::powerCycle()
{
    for (Bus &bus : m_buses)
        bus.powerCycle();
}

} // namespace rvsim
