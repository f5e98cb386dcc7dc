/*
 * A fake bus with one device: a reset leads to a ROM command, then a command byte, then an address
 * byte, after which data bytes are read from or written to the memory image. m_phase tracks where
 * in that sequence the bus is, and each step is logged as text.
 */
#include "MemoryBus.h"

void MemoryBus::setWord(int address, std::uint8_t msb, std::uint8_t lsb)
{
    // Stores big-endian, with msb at address and lsb after it. std::array::at throws if the
    // address is 255 or outside the image.
    memory.at(static_cast<std::size_t>(address)) = msb;
    memory.at(static_cast<std::size_t>(address) + 1) = lsb;
}

bool MemoryBus::VemlinkReset()
{
    log << QStringLiteral("reset");
    // A reset always drops any command in progress, whether or not presence is set.
    m_phase = Phase::Idle;
    return presence;
}

void MemoryBus::SkipROM()
{
    log << QStringLiteral("skip");
    m_phase = Phase::Command;
}

void MemoryBus::MatchROM(int romNumber)
{
    log << QStringLiteral("match %1").arg(romNumber);
    m_phase = Phase::Command;
}

void MemoryBus::SendData(std::uint8_t data)
{
    switch (m_phase) {
    case Phase::Command:
        m_command = data;
        m_phase = Phase::Address;
        break;
    case Phase::Address:
        m_address = data;
        log << QStringLiteral("%1 %2")
                   .arg(m_command == 0x69 ? QStringLiteral("read") : QStringLiteral("write"))
                   .arg(QStringLiteral("%1").arg(data, 2, 16, QLatin1Char('0')).toUpper());
        // Any command other than 0x6C goes to Reading, but ReadData answers only 0x69. The log
        // also calls every non-0x69 command "write".
        m_phase = m_command == 0x6C ? Phase::Writing : Phase::Reading;
        break;
    case Phase::Writing:
        // The address still advances when the data is dropped, as it would if the device had taken
        // it.
        if (answering)
            memory.at(m_address) = data;
        // Wraps from 0xFF to 0x00.
        m_address = static_cast<std::uint8_t>(m_address + 1);
        break;
    case Phase::Idle:
    case Phase::Reading:
        break;
    }
}

std::uint8_t MemoryBus::ReadData()
{
    // Outside a read sequence, or with a device that does not answer, every read gives 0xFF.
    if (m_phase != Phase::Reading || !answering || m_command != 0x69)
        return 0xFF;
    const std::uint8_t byte = memory.at(m_address);
    m_address = static_cast<std::uint8_t>(m_address + 1);
    return byte;
}
