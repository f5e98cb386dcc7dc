#pragma once

#include "CellModel.h"
#include "Device.h"
#include "MonitorMemory.h"

#include <cstdint>
#include <random>

namespace rvsim {

class EepromStore;

struct MonitorSettings
{
    CellSettings cell;
    // Raw current offset in register counts (after the low three bits are dropped).
    int rawOffsetCounts = 3;
    bool noise = true;
};

// The battery monitor device: memory functions over its memory map, measurements from
// the cell across the board's built-in 25 mOhm sense resistor.
class BatteryMonitor : public Device
{
public:
    static constexpr std::uint8_t ReadData = 0x69;
    static constexpr std::uint8_t WriteData = 0x6C;
    static constexpr std::uint8_t CopyData = 0x48;
    static constexpr std::uint8_t RecallData = 0xB8;

    BatteryMonitor(const Rom &rom, bool alarm, std::vector<AwayWindow> away,
                   const MonitorSettings &settings, EepromStore &store, double now);

    void advanceTo(double t) override;
    void powerOn() override;

    const MonitorMemory &memory() const { return m_memory; }
    const CellModel &cell() const { return m_cell; }

protected:
    void beginFunction() override;
    std::uint8_t functionTouch(std::uint8_t out) override;

private:
    enum class Step
    {
        Command,
        Address,
        Reading,
        Writing,
        Idle
    };

    void command(std::uint8_t out);
    void address(std::uint8_t out);
    std::uint8_t nextRead();
    void nextWrite(std::uint8_t out);

    int currentCount(double t) const;
    int noise(int span);
    void sample();

    MonitorSettings m_settings;
    EepromStore &m_store;
    CellModel m_cell;
    MonitorMemory m_memory;
    std::mt19937 m_random;
    double m_time;
    Step m_step = Step::Idle;
    std::uint8_t m_command = 0;
    unsigned m_address = 0; // 0x100 once the address counter ran past the last byte
};

} // namespace rvsim
