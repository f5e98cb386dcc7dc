/*
 * Holds the battery monitor's addressable state: a shadow RAM copy of the EEPROM that reads and
 * writes go through, the control and measurement registers, and the stored EEPROM image. Data
 * moves between shadow and EEPROM only through copy and recall, one block at a time, and copy
 * honours the lock bits. The simulator feeds in conversions through setMeasurements and charge
 * through accumulate. powerOn, which the constructor also runs, reloads the shadow and status from
 * the EEPROM and clears the volatile registers.
 */
#include "MonitorMemory.h"

#include <cmath>

namespace rvsim {

namespace {

constexpr std::size_t BlockSize = 16;

std::uint8_t high(std::uint16_t value)
{
    return static_cast<std::uint8_t>(value >> 8);
}

std::uint8_t low(std::uint16_t value)
{
    return static_cast<std::uint8_t>(value & 0xFF);
}

} // namespace

MonitorMemory::MonitorMemory(const EepromImage &eeprom) : m_eeprom(eeprom)
{
    powerOn();
}

void MonitorMemory::powerOn()
{
    m_shadow = m_eeprom.bytes;
    // The status register powers up from its EEPROM copy at 0x31, keeping only the writable bits.
    m_status = m_eeprom.bytes.at(0x31 - EepromImage::FirstAddress) & StatusWritable;
    m_lockEnable = false;
    m_por = true;
    m_pioReleased = true;
    m_accumulated = 0;
    m_accumulatedFraction = 0.0;
    m_measurements = {};
}

int MonitorMemory::blockOf(std::uint8_t address)
{
    if (address < EepromImage::FirstAddress || address > LastAddress)
        return -1;
    // Addresses 0x20 to 0x2F are block 0 and 0x30 to 0x3F block 1; for example 0x35 gives 21 / 16
    // = 1.
    return (address - EepromImage::FirstAddress) / static_cast<int>(BlockSize);
}

bool MonitorMemory::locked(int block) const
{
    return ((m_eeprom.lockBits >> block) & 0x01) != 0;
}

std::int8_t MonitorMemory::offsetRegister() const
{
    // Reads from shadow RAM, so a write takes effect before any copy; 0xFE reads as -2.
    return static_cast<std::int8_t>(m_shadow.at(Offset - EepromImage::FirstAddress));
}

std::uint8_t MonitorMemory::read(std::uint8_t address) const
{
    if (address > LastAddress)
        return 0xFF;
    if (address >= EepromImage::FirstAddress)
        return m_shadow.at(address - EepromImage::FirstAddress);
    return readRegister(address);
}

std::uint8_t MonitorMemory::readRegister(std::uint8_t address) const
{
    switch (address) {
    case Status:
        return m_status;
    case EepromControl:
        return static_cast<std::uint8_t>((m_lockEnable ? LockEnable : 0) | m_eeprom.lockBits);
    case SpecialFeature:
        return static_cast<std::uint8_t>((m_por ? Por : 0) | (m_pioReleased ? Pio : 0));
    case Voltage:
        // Each 16-bit register reads its high byte at its own address and its low byte at the next
        // one.
        return high(m_measurements.voltage);
    case Voltage + 1:
        return low(m_measurements.voltage);
    case Current:
        return high(m_measurements.current);
    case Current + 1:
        return low(m_measurements.current);
    case Accumulated:
        return high(m_accumulated);
    case Accumulated + 1:
        return low(m_accumulated);
    case Temperature:
        return high(m_measurements.temperature);
    case Temperature + 1:
        return low(m_measurements.temperature);
    default:
        return 0x00;
    }
}

void MonitorMemory::write(std::uint8_t address, std::uint8_t value)
{
    const int block = blockOf(address);
    if (block >= 0) {
        // Writes to a locked block are dropped without error.
        if (!locked(block))
            m_shadow.at(address - EepromImage::FirstAddress) = value;
        return;
    }
    switch (address) {
    case Status:
        m_status = value & StatusWritable;
        break;
    case EepromControl:
        m_lockEnable = (value & LockEnable) != 0;
        break;
    case SpecialFeature:
        m_por = (value & Por) != 0;
        // A written 0 drives the pin low; a 1 releases it to its pull-up.
        m_pioReleased = (value & Pio) != 0;
        break;
    case Accumulated:
        writeAccumulated(true, value);
        break;
    case Accumulated + 1:
        writeAccumulated(false, value);
        break;
    default:
        break;
    }
}

void MonitorMemory::writeAccumulated(bool highByte, std::uint8_t value)
{
    if (highByte)
        m_accumulated = static_cast<std::uint16_t>((value << 8) | low(m_accumulated));
    else
        m_accumulated = static_cast<std::uint16_t>((m_accumulated & 0xFF00) | value);
    // Writing either byte discards the remainder below one count, so the new value starts exact.
    m_accumulatedFraction = 0.0;
}

bool MonitorMemory::copy(std::uint8_t blockAddress)
{
    const int block = blockOf(blockAddress);
    if (block < 0 || locked(block))
        return false;
    // The image is compared afterwards so callers can skip saving when the copy changed nothing.
    const EepromImage before = m_eeprom;
    const std::size_t first = static_cast<std::size_t>(block) * BlockSize;
    for (std::size_t i = first; i < first + BlockSize; ++i)
        m_eeprom.bytes.at(i) = m_shadow.at(i);
    // An armed lock enable makes this copy lock its block and then disarms, so each arming locks
    // at most one block.
    if (m_lockEnable) {
        m_eeprom.lockBits = static_cast<std::uint8_t>(m_eeprom.lockBits | (1u << block));
        m_lockEnable = false;
    }
    return !(m_eeprom == before);
}

void MonitorMemory::recall(std::uint8_t blockAddress)
{
    const int block = blockOf(blockAddress);
    if (block < 0)
        return;
    // Recall ignores the lock bits: a locked block can still be restored to shadow RAM.
    const std::size_t first = static_cast<std::size_t>(block) * BlockSize;
    for (std::size_t i = first; i < first + BlockSize; ++i)
        m_shadow.at(i) = m_eeprom.bytes.at(i);
}

void MonitorMemory::accumulate(double counts)
{
    if (!std::isfinite(counts))
        return;
    m_accumulatedFraction += counts;
    const double whole = std::floor(m_accumulatedFraction);
    m_accumulatedFraction -= whole;
    // Reducing the whole part first keeps a huge count from overflowing the integer conversion.
    // Example: a remainder of 0.2 plus -0.5 is -0.3, so the whole part is -1 and the remainder
    // 0.7; a register at 0 then wraps to 65535.
    const auto wrapped = static_cast<std::int64_t>(std::fmod(whole, 65536.0));
    const std::int64_t sum = (static_cast<std::int64_t>(m_accumulated) + wrapped) % 65536;
    m_accumulated = static_cast<std::uint16_t>(sum < 0 ? sum + 65536 : sum);
}

} // namespace rvsim
