#pragma once

#include "Device.h"
#include "TwoWireMemory.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace rvsim {

enum class BridgeWires
{
    Two,
    Three
};

// A two- or three-wire bridge board. Its memory, read with 0xF0 and a two-byte address,
// starts with the board's identification text. After a channel access (0xF5, two control
// bytes, one information byte) byte slots alternate, starting with a write: a written byte
// sets the two lines for four samples (even bits the data line, odd bits the clock line),
// and the read slot after it samples the lines as that write left them. The byte of a write
// slot reports the levels the lines had while it was written.
// The two-wire board's bus channel (control byte 0x2C) carries a serial memory, which pulls
// the data line low when it acknowledges or sends a zero; every other channel has nothing
// behind it, so the lines read back as written.
class BridgeBoard : public Device
{
public:
    static constexpr std::uint8_t ReadMemory = 0xF0;
    static constexpr std::uint8_t ChannelAccess = 0xF5;

    BridgeBoard(const Rom &rom, bool alarm, std::vector<AwayWindow> away, BridgeWires wires);

    static std::string_view identification(BridgeWires wires);
    static constexpr std::uint8_t BusChannel = 0x2C;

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
    std::uint8_t channelSlot(std::uint8_t out);

    BridgeWires m_wires;
    Step m_step = Step::Idle;
    unsigned m_address = 0;
    std::uint8_t m_control = 0;
    std::optional<TwoWireMemory> m_serialMemory;
    // The levels the master last wrote (true = released, pulled high).
    bool m_data = true;
    bool m_clock = true;
    bool m_readSlotNext = false;
};

} // namespace rvsim
