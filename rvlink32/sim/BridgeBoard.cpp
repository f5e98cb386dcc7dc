#include "BridgeBoard.h"

#include <utility>

namespace rvsim {

namespace {

constexpr unsigned MemorySize = 32;

} // namespace

BridgeBoard::BridgeBoard(const Rom &rom, bool alarm, std::vector<AwayWindow> away,
                         BridgeWires wires)
    : Device(rom, alarm, std::move(away)), m_wires(wires)
{
    if (wires == BridgeWires::Two)
        m_serialMemory.emplace();
}

std::string_view BridgeBoard::identification(BridgeWires wires)
{
    return wires == BridgeWires::Two ? "MK5830SD" : "MK58303W";
}

void BridgeBoard::beginFunction()
{
    m_step = Step::Command;
}

std::uint8_t BridgeBoard::functionTouch(std::uint8_t out)
{
    switch (m_step) {
    case Step::Command:
        command(out);
        return 0xFF;
    case Step::AddressLow:
        m_address = out;
        m_step = Step::AddressHigh;
        return 0xFF;
    case Step::AddressHigh:
        m_address |= static_cast<unsigned>(out) << 8;
        m_step = Step::Memory;
        return 0xFF;
    case Step::Memory:
        return memoryByte();
    case Step::ControlFirst:
        m_control = out;
        m_step = Step::ControlSecond;
        return 0xFF;
    case Step::ControlSecond:
        m_step = Step::Information;
        return 0xFF;
    case Step::Information:
        m_step = Step::Channel;
        m_readSlotNext = false;
        // The information byte repeats the channel control byte the master chose.
        return m_control;
    case Step::Channel:
        return channelSlot(out);
    case Step::Idle:
        return 0xFF;
    }
    return 0xFF;
}

void BridgeBoard::command(std::uint8_t out)
{
    if (out == ReadMemory)
        m_step = Step::AddressLow;
    else if (out == ChannelAccess)
        m_step = Step::ControlFirst;
    else
        m_step = Step::Idle;
}

std::uint8_t BridgeBoard::channelSlot(std::uint8_t out)
{
    const bool reading = m_readSlotNext;
    m_readSlotNext = !m_readSlotNext;
    std::uint8_t levels = 0;
    for (int sample = 0; sample < 4; ++sample) {
        // A read slot leaves the lines as the last write set them and samples them.
        if (!reading) {
            m_data = (out & (1u << (2 * sample))) != 0;
            m_clock = (out & (2u << (2 * sample))) != 0;
        }
        bool data = m_data;
        if (m_serialMemory && m_control == BusChannel)
            data = m_serialMemory->sample(m_data, m_clock);
        levels |=
            static_cast<std::uint8_t>(((data ? 1u : 0u) | (m_clock ? 2u : 0u)) << (2 * sample));
    }
    return levels;
}

std::uint8_t BridgeBoard::memoryByte()
{
    const std::string_view text = identification(m_wires);
    const unsigned address = m_address;
    if (m_address < MemorySize)
        ++m_address;
    if (address < text.size())
        return static_cast<std::uint8_t>(text[address]);
    return 0xFF;
}

} // namespace rvsim
