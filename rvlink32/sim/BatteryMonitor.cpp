#include "BatteryMonitor.h"

#include "EepromStore.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rvsim {

namespace {

constexpr unsigned PastEnd = 0x100;
// Register counts per milliampere across 25 mOhm: one count is 15.625 uV.
constexpr double CountsPerMa = 0.025 / 1000.0 / 15.625e-6;
// One current count held for an hour adds 15.625 / 6.25 accumulated counts.
constexpr double AccumulatedPerCountHour = 15.625 / 6.25;
constexpr double VoltsPerCount = 0.00488;
constexpr double DegreesPerCount = 0.125;

std::uint16_t registerBits(int value, int shift, int lowBits)
{
    return static_cast<std::uint16_t>((value * (1 << shift) + lowBits) & 0xFFFF);
}

std::uint32_t seedOf(const Rom &rom)
{
    std::uint32_t seed = 0;
    for (std::uint8_t byte : rom)
        seed = seed * 131u + byte;
    return seed;
}

} // namespace

BatteryMonitor::BatteryMonitor(const Rom &rom, bool alarm, std::vector<AwayWindow> away,
                               const MonitorSettings &settings, EepromStore &store, double now)
    : Device(rom, alarm, std::move(away)), m_settings(settings), m_store(store),
      m_cell(settings.cell, now), m_memory(store.load(rom).value_or(EepromImage::defaults())),
      m_random(seedOf(rom)), m_time(now)
{
}

void BatteryMonitor::powerOn()
{
    Device::powerOn();
    m_memory.powerOn();
    m_step = Step::Idle;
}

void BatteryMonitor::advanceTo(double t)
{
    if (!std::isfinite(t) || t <= m_time)
        return;
    m_time = std::max(m_time, t - CellModel::MaxCatchUpSeconds);
    // The cell moves with the counter, stretch by stretch: a test cell's next change depends on
    // where its charge stands.
    m_cell.advanceTo(m_time);
    while (m_time < t) {
        double end = std::min(t, m_cell.nextChange(m_time));
        if (!(end > m_time))
            end = t;
        const double hours = (end - m_time) / 3600.0;
        m_memory.accumulate(currentCount(0.5 * (m_time + end)) * AccumulatedPerCountHour * hours);
        m_cell.advanceTo(end);
        m_time = end;
    }
}

int BatteryMonitor::currentCount(double t) const
{
    const long trueCount = std::lround(m_cell.currentMa(t) * CountsPerMa);
    // The offset register holds the measured raw offset, which the device takes away.
    const long count = trueCount + m_settings.rawOffsetCounts - m_memory.offsetRegister();
    return static_cast<int>(std::clamp(count, -4096L, 4095L));
}

int BatteryMonitor::noise(int span)
{
    if (!m_settings.noise)
        return 0;
    std::uniform_int_distribution<int> distribution(-span, span);
    return distribution(m_random);
}

void BatteryMonitor::sample()
{
    Measurements values;
    const int volts =
        static_cast<int>(std::lround(m_cell.voltage(m_time) / VoltsPerCount)) + noise(1);
    values.voltage = registerBits(std::clamp(volts, -1024, 1023), 5, 0);
    const int amps = std::clamp(currentCount(m_time) + noise(2), -4096, 4095);
    // The three dropped bits carry conversion noise the reader is meant to discard.
    const int dropped = m_settings.noise ? std::uniform_int_distribution<int>(0, 7)(m_random) : 0;
    values.current = registerBits(amps, 3, dropped);
    const int degrees =
        static_cast<int>(std::lround(m_cell.temperatureC(m_time) / DegreesPerCount)) + noise(1);
    values.temperature = registerBits(std::clamp(degrees, -1024, 1023), 5, 0);
    m_memory.setMeasurements(values);
}

void BatteryMonitor::beginFunction()
{
    m_step = Step::Command;
}

std::uint8_t BatteryMonitor::functionTouch(std::uint8_t out)
{
    switch (m_step) {
    case Step::Command:
        command(out);
        return 0xFF;
    case Step::Address:
        address(out);
        return 0xFF;
    case Step::Reading:
        return nextRead();
    case Step::Writing:
        nextWrite(out);
        return 0xFF;
    case Step::Idle:
        return 0xFF;
    }
    return 0xFF;
}

void BatteryMonitor::command(std::uint8_t out)
{
    const bool known = out == ReadData || out == WriteData || out == CopyData || out == RecallData;
    m_command = out;
    m_step = known ? Step::Address : Step::Idle;
}

void BatteryMonitor::address(std::uint8_t out)
{
    m_address = out;
    m_step = Step::Idle;
    switch (m_command) {
    case ReadData:
        sample();
        m_step = Step::Reading;
        break;
    case WriteData:
        m_step = Step::Writing;
        break;
    case CopyData:
        if (m_memory.copy(out))
            m_store.save(rom(), m_memory.eeprom());
        break;
    case RecallData:
        m_memory.recall(out);
        break;
    default:
        break;
    }
}

std::uint8_t BatteryMonitor::nextRead()
{
    if (m_address >= PastEnd)
        return 0xFF;
    const std::uint8_t value = m_memory.read(static_cast<std::uint8_t>(m_address));
    ++m_address;
    return value;
}

void BatteryMonitor::nextWrite(std::uint8_t out)
{
    if (m_address >= PastEnd)
        return;
    m_memory.write(static_cast<std::uint8_t>(m_address), out);
    ++m_address;
}

} // namespace rvsim
