#pragma once

#include "Device.h"
#include "RomSearch.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace rvsim {

enum class PortState
{
    Ready,
    Shorted,
    Absent // no adapter on this port
};

enum class ResetAnswer
{
    NoDevice,
    Presence,
    AlarmingPresence,
    Shorted,
    NoAdapter
};

// The single-wire bus behind one adapter port. Every device hears every byte slot; the
// line is the wired-AND of what the master writes and what each device drives.
class Bus
{
public:
    Bus() = default;
    Bus(PortState state, bool presence, std::vector<std::unique_ptr<Device>> devices);

    PortState state() const { return m_state; }
    const std::vector<std::unique_ptr<Device>> &devices() const { return m_devices; }

    void advanceTo(double t);
    ResetAnswer reset(double t);
    std::uint8_t touch(std::uint8_t out, double t);
    // Reset, then match `rom`: true when the reset saw a presence pulse.
    bool access(const Rom &rom, double t);
    // One search pass; the device found stays selected for function commands.
    std::optional<Rom> search(RomSearch &search, bool alarmOnly, double t);
    void powerCycle();

    std::int16_t speed = 0;
    std::int16_t level = 0;

private:
    static bool answered(ResetAnswer answer);

    PortState m_state = PortState::Absent;
    bool m_presence = true;
    std::vector<std::unique_ptr<Device>> m_devices;
};

} // namespace rvsim
