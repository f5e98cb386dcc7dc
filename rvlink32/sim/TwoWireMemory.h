#pragma once

#include <array>
#include <cstdint>

namespace rvsim {

// A 256-byte serial memory on a two-wire bus (device address 0x50: 0xA0 to write, 0xA1 to
// read) behind a bridge board. The board hands it every line sample; the memory follows
// start and stop conditions, takes data bits while the clock rises and pulls the data line
// low to acknowledge and to send its own bits, which change only while the clock is low.
// A write takes the word address, then stores bytes from there on; a read sends bytes from
// the current address on until the master declines one. The address wraps at 256.
class TwoWireMemory
{
public:
    static constexpr std::uint8_t DeviceAddress = 0x50;

    TwoWireMemory();

    // One sample of the lines as the master drives them (true = released, high). Returns
    // the data line's level: low wherever the master or the memory pulls it low.
    bool sample(bool data, bool clock);

    std::uint8_t byteAt(std::uint8_t address) const { return m_bytes[address]; }

private:
    enum class Phase
    {
        Idle,
        Receiving,
        Acknowledging,
        Sending,
        AwaitingMasterAck
    };
    enum class Expect
    {
        DeviceAddress,
        WordAddress,
        Data
    };

    void risingEdge(bool data);
    void fallingEdge();
    void byteReceived();
    void startSending();

    std::array<std::uint8_t, 256> m_bytes{};
    Phase m_phase = Phase::Idle;
    Expect m_expect = Expect::DeviceAddress;
    bool m_reading = false;
    bool m_masterAcked = false;
    int m_bits = 0;
    std::uint8_t m_shift = 0;
    std::uint8_t m_address = 0;
    bool m_drive = true; // what the memory does to the data line: true = released
    bool m_lastData = true;
    bool m_lastClock = true;
};

} // namespace rvsim
