#pragma once

#include "Scenario.h"

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rvsim {

// Reads the line-based scenario text. A blank line or one starting with # says nothing.
//
//   speed <factor>
//   port <serial|usb> <0-15> [ready|shorted|absent] [presence=on|off]
//   monitor [rom=<hex>] [family=<hex>] [charge=<percent>] [cell=cycle|charge|discharge|rest]
//           [current=<mA>] [offset=<counts>] [temp=<C>] [noise=on|off] [alarm]
//   foreign family=<hex> [rom=<hex>] [alarm]
//   bridge [wires=2|3] [family=12|92] [rom=<hex>] [alarm]
//   away <leave seconds> [<return seconds>]
//
// Devices belong to the port line above them; away belongs to the device line above it.
// A scenario without any port line keeps the default bus.
class ScenarioParser
{
public:
    static constexpr std::size_t MaxDevicesPerPort = 100;
    static constexpr std::size_t MaxAwayWindows = 64;

    struct Result
    {
        bool ok = false;
        ScenarioSpec spec;
        std::string error; // "<name>:<line>: <message>"
    };

    static Result parse(std::string_view text, const std::string &name);

private:
    using Tokens = std::vector<std::string>;
    using Options = std::map<std::string, std::string>;

    void parseLine(std::string_view line);
    void speedLine(const Tokens &tokens);
    void portLine(const Tokens &tokens);
    void deviceLine(DeviceKind kind, const Tokens &tokens);
    void awayLine(const Tokens &tokens);
    void finish();

    void monitorOptions(Options &options, DeviceSpec &device) const;
    void testCellOptions(Options &options, CellSettings &cell) const;
    void bridgeOptions(Options &options, DeviceSpec &device) const;
    void assignRom(Options &options, DeviceSpec &device, std::uint8_t family);

    ScenarioSpec m_spec;
    bool m_speedSeen = false;
    bool m_lastIsDevice = false;
    std::set<Rom> m_roms;
};

} // namespace rvsim
