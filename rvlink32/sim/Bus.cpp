/*
 * Simulates one adapter port's single-wire bus. Each reset, byte slot, match and search first
 * advances every attached device to the call's time, then goes to those devices. A reset puts
 * present devices into their ROM layer and silences the rest. Later touches combine the master's
 * byte with what each still-engaged device drives. Absent and shorted ports answer every call at
 * once, without advancing or touching any device. A search leaves only devices holding the found
 * ROM selected, so the next touches reach their function layer.
 */
#include "Bus.h"

#include <utility>

namespace rvsim {

namespace {

constexpr std::uint8_t MatchRom = 0x55;

} // namespace

Bus::Bus(PortState state, bool presence, std::vector<std::unique_ptr<Device>> devices)
    : m_state(state), m_presence(presence), m_devices(std::move(devices))
{
}

bool Bus::answered(ResetAnswer answer)
{
    return answer == ResetAnswer::Presence || answer == ResetAnswer::AlarmingPresence;
}

void Bus::advanceTo(double t)
{
    for (const auto &device : m_devices)
        device->advanceTo(t);
}

ResetAnswer Bus::reset(double t)
{
    if (m_state == PortState::Absent)
        return ResetAnswer::NoAdapter;
    if (m_state == PortState::Shorted)
        return ResetAnswer::Shorted;
    advanceTo(t);
    bool any = false;
    bool alarm = false;
    for (const auto &device : m_devices) {
        // With presence disabled, no device is reset, every device is silenced and the answer is
        // NoDevice.
        if (m_presence && device->presentAt(t)) {
            device->busReset();
            any = true;
            alarm = alarm || device->alarming();
        } else {
            device->busSilence();
        }
    }
    if (!any)
        return ResetAnswer::NoDevice;
    return alarm ? ResetAnswer::AlarmingPresence : ResetAnswer::Presence;
}

std::uint8_t Bus::touch(std::uint8_t out, double t)
{
    if (m_state == PortState::Absent)
        return 0xFF;
    if (m_state == PortState::Shorted)
        return 0x00;
    advanceTo(t);
    std::uint8_t line = out;
    for (const auto &device : m_devices) {
        if (!device->inTransaction())
            continue;
        // A device that left the bus in the middle of a transaction drops out and stays silent
        // until the next reset.
        if (!device->presentAt(t)) {
            device->busSilence();
            continue;
        }
        // Wired-AND: a device driving 0x3A while the master writes 0xFF gives 0x3A, and a released
        // device's 0xFF leaves the line unchanged.
        line &= device->touch(out);
    }
    return line;
}

bool Bus::access(const Rom &rom, double t)
{
    if (!answered(reset(t)))
        return false;
    touch(MatchRom, t);
    for (std::uint8_t byte : rom)
        touch(byte, t);
    return true;
}

std::optional<Rom> Bus::search(RomSearch &search, bool alarmOnly, double t)
{
    if (!answered(reset(t)))
        return std::nullopt;
    std::vector<Rom> answering;
    for (const auto &device : m_devices) {
        // Only devices engaged by the preceding reset take part, narrowed to alarming ones when
        // alarmOnly is set.
        if (device->inTransaction() && (!alarmOnly || device->alarming()))
            answering.push_back(device->rom());
    }
    const std::optional<Rom> found = search.next(answering);
    for (const auto &device : m_devices) {
        if (found && device->inTransaction() && device->rom() == *found)
            device->busSelect();
        else
            device->busSilence();
    }
    return found;
}

void Bus::powerCycle()
{
    for (const auto &device : m_devices)
        device->powerOn();
}

} // namespace rvsim
