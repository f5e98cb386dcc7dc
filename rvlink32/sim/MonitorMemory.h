#pragma once

#include "EepromImage.h"

#include <array>
#include <cstdint>

namespace rvsim {

// Raw register values of the last conversion, as the device presents them.
struct Measurements
{
    std::uint16_t voltage = 0;
    std::uint16_t current = 0;
    std::uint16_t temperature = 0;
};

// The battery monitor's memory map: control registers, measurement registers and the two
// EEPROM blocks with their shadow RAM. Addresses inside the map that hold nothing read 0x00;
// addresses past the map read 0xFF.
class MonitorMemory
{
public:
    static constexpr std::uint8_t Status = 0x01;
    static constexpr std::uint8_t EepromControl = 0x07;
    static constexpr std::uint8_t SpecialFeature = 0x08;
    static constexpr std::uint8_t Voltage = 0x0C;
    static constexpr std::uint8_t Current = 0x0E;
    static constexpr std::uint8_t Accumulated = 0x10;
    static constexpr std::uint8_t Temperature = 0x18;
    static constexpr std::uint8_t Offset = 0x33;
    static constexpr std::uint8_t LastAddress = 0x3F;

    static constexpr std::uint8_t StatusWritable = 0x38; // PMOD, RNAOP, UVEN
    static constexpr std::uint8_t LockEnable = 0x40;
    static constexpr std::uint8_t Por = 0x80;
    static constexpr std::uint8_t Pio = 0x40;

    explicit MonitorMemory(const EepromImage &eeprom);

    void powerOn();

    std::uint8_t read(std::uint8_t address) const;
    // Read-only registers and locked blocks ignore writes.
    void write(std::uint8_t address, std::uint8_t value);
    // Shadow RAM to EEPROM; true when the stored image changed.
    bool copy(std::uint8_t blockAddress);
    // EEPROM to shadow RAM.
    void recall(std::uint8_t blockAddress);

    const EepromImage &eeprom() const { return m_eeprom; }
    std::int8_t offsetRegister() const;
    void setMeasurements(const Measurements &measurements) { m_measurements = measurements; }
    // Adds signed register counts; the register keeps the whole part and wraps at 16 bits.
    void accumulate(double counts);
    std::uint16_t accumulated() const { return m_accumulated; }

private:
    static int blockOf(std::uint8_t address);
    bool locked(int block) const;
    std::uint8_t readRegister(std::uint8_t address) const;
    void writeAccumulated(bool high, std::uint8_t value);

    EepromImage m_eeprom;
    std::array<std::uint8_t, EepromImage::Size> m_shadow{};
    std::uint8_t m_status = 0;
    bool m_lockEnable = false;
    bool m_por = true;
    bool m_pioReleased = true;
    std::uint16_t m_accumulated = 0;
    double m_accumulatedFraction = 0.0;
    Measurements m_measurements;
};

} // namespace rvsim
