#pragma once

#include "RomCode.h"

#include <cstdint>
#include <vector>

namespace rvsim {

// A stretch of simulated time during which a device is off the bus (return may be infinite).
struct AwayWindow
{
    double leave = 0.0;
    double back = 0.0;
};

// A device on the single-wire bus. This base class runs the ROM layer every device shares
// (skip, read, match); the function layer that follows a selection belongs to the subclass.
class Device
{
public:
    Device(const Rom &rom, bool alarm, std::vector<AwayWindow> away);
    virtual ~Device() = default;
    Device(const Device &) = delete;
    Device &operator=(const Device &) = delete;

    const Rom &rom() const { return m_rom; }
    bool alarming() const { return m_alarm; }
    bool presentAt(double t) const;

    virtual void advanceTo(double t);
    virtual void powerOn();

    // Transaction state as the bus drives it.
    void busReset();
    void busSilence();
    void busSelect();
    bool inTransaction() const { return m_link != Link::Silent; }

    // One byte slot: `out` is what the master writes; the result is what this device drives
    // (0xFF where it leaves the line released).
    std::uint8_t touch(std::uint8_t out);

protected:
    virtual void beginFunction() = 0;
    virtual std::uint8_t functionTouch(std::uint8_t out) = 0;

private:
    enum class Link
    {
        Silent,
        RomCommand,
        MatchRom,
        ReadRom,
        Function
    };

    std::uint8_t romCommand(std::uint8_t command);
    std::uint8_t matchByte(std::uint8_t out);
    std::uint8_t readRomByte();

    Rom m_rom;
    bool m_alarm;
    std::vector<AwayWindow> m_away;
    Link m_link = Link::Silent;
    std::size_t m_romIndex = 0;
    bool m_matching = false;
};

} // namespace rvsim
