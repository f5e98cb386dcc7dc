#pragma once

#include "Device.h"

#include <cstdint>
#include <string_view>

namespace rvsim {

enum class BridgeWires
{
    Two,
    Three
};

// A two- or three-wire bridge board. Its memory, read with 0xF0 and a two-byte address,
// starts with the board's identification text; after a channel access (0xF5, two control
// bytes, one information byte) every byte slot sets its lines and samples them back.
// Nothing external pulls the lines here, so a slot reads back what was written.
class BridgeBoard : public Device
{
public:
    static constexpr std::uint8_t ReadMemory = 0xF0;
    static constexpr std::uint8_t ChannelAccess = 0xF5;

    BridgeBoard(const Rom &rom, bool alarm, std::vector<AwayWindow> away, BridgeWires wires);

    static std::string_view identification(BridgeWires wires);

protected:
    void beginFunction() override;
    std::uint8_t functionTouch(std::uint8_t out) override;

private:
    enum class Step
    {
        Command,
        AddressLow,
        AddressHigh,
        Memory,
        ControlFirst,
        ControlSecond,
        Information,
        Channel,
        Idle
    };

    void command(std::uint8_t out);
    std::uint8_t memoryByte();

    BridgeWires m_wires;
    Step m_step = Step::Idle;
    unsigned m_address = 0;
    std::uint8_t m_control = 0;
};

} // namespace rvsim
