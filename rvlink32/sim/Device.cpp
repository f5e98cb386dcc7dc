/*
 * Runs the ROM layer shared by bus devices as a small state machine driven by Bus calls. busReset
 * enters ROM-command mode, and each touch then steps through a match or a ROM read. A skip, a
 * successful match or a full ROM read hands over to the subclass through busSelect. Every path
 * into the function layer calls beginFunction first, so subclasses can reset their own state
 * there.
 */
#include "Device.h"

#include <utility>

namespace rvsim {

namespace {

constexpr std::uint8_t SkipRom = 0xCC;
constexpr std::uint8_t ReadRom = 0x33;
constexpr std::uint8_t ReadRomAlternate = 0x39;
constexpr std::uint8_t MatchRom = 0x55;
constexpr std::uint8_t Released = 0xFF;

} // namespace

Device::Device(const Rom &rom, bool alarm, std::vector<AwayWindow> away)
    : m_rom(rom), m_alarm(alarm), m_away(std::move(away))
{
}

bool Device::presentAt(double t) const
{
    for (const AwayWindow &window : m_away) {
        // Windows are half-open: the device is gone from leave up to, but not including, back.
        if (t >= window.leave && t < window.back)
            return false;
    }
    return true;
}

void Device::advanceTo(double) {}

void Device::powerOn()
{
    m_link = Link::Silent;
}

void Device::busReset()
{
    m_link = Link::RomCommand;
}

void Device::busSilence()
{
    m_link = Link::Silent;
}

void Device::busSelect()
{
    m_link = Link::Function;
    beginFunction();
}

std::uint8_t Device::touch(std::uint8_t out)
{
    switch (m_link) {
    case Link::Silent:
        return Released;
    case Link::RomCommand:
        return romCommand(out);
    case Link::MatchRom:
        return matchByte(out);
    case Link::ReadRom:
        return readRomByte();
    case Link::Function:
        return functionTouch(out);
    }
    return Released;
}

std::uint8_t Device::romCommand(std::uint8_t command)
{
    // Each ROM command restarts the byte counter and the match flag, so a reset in the middle of a
    // match starts clean.
    m_romIndex = 0;
    m_matching = true;
    switch (command) {
    case SkipRom:
        busSelect();
        break;
    case ReadRom:
    case ReadRomAlternate:
        m_link = Link::ReadRom;
        break;
    case MatchRom:
        m_link = Link::MatchRom;
        break;
    default:
        // Search and overdrive commands only make sense bit by bit; a byte-wide master
        // cannot follow them, so the device waits for the next reset.
        m_link = Link::Silent;
        break;
    }
    return Released;
}

std::uint8_t Device::matchByte(std::uint8_t out)
{
    // One wrong byte spoils the whole match, but the device still counts all eight bytes before
    // going silent.
    m_matching = m_matching && m_rom.at(m_romIndex) == out;
    ++m_romIndex;
    if (m_romIndex == m_rom.size()) {
        if (m_matching)
            busSelect();
        else
            m_link = Link::Silent;
    }
    // The master drives the ROM during a match, so the device leaves the line released.
    return Released;
}

std::uint8_t Device::readRomByte()
{
    const std::uint8_t byte = m_rom.at(m_romIndex);
    ++m_romIndex;
    if (m_romIndex == m_rom.size())
        busSelect();
    return byte;
}

} // namespace rvsim
