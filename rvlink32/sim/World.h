#pragma once

#include "Bus.h"
#include "EepromStore.h"
#include "Scenario.h"

#include <array>
#include <filesystem>
#include <memory>

namespace rvsim {

// Every adapter port of both types with the bus behind it, built from a scenario.
class World
{
public:
    static constexpr int PortsPerType = 16;

    World(const ScenarioSpec &spec, const std::filesystem::path &storeFolder, double now);

    static bool validPort(int type, int number);
    // type 5 serial or 6 USB, number 0..15 (see validPort).
    Bus &bus(int type, int number);
    void powerCycle();

private:
    std::unique_ptr<Device> makeDevice(const DeviceSpec &spec, double now);

    // Declared before the buses: the battery monitors keep a reference to it.
    EepromStore m_store;
    std::array<Bus, 2 * PortsPerType> m_buses;
};

} // namespace rvsim
