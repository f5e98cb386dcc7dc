#pragma once

#include "VemlinkBus.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <set>

// One monitor with shadow RAM and EEPROM behind the memory functions: read (0x69) and write
// (0x6C) work on the shadow, copy (0x48) stores a 16-byte block into EEPROM, recall (0xB8)
// loads it back. Resets counted from 1 and listed in failingResets get no presence pulse.
// The log names every transaction that ran: "read 34", "write 30", "copy 30", "recall 30".
class EepromBus : public VemlinkBus
{
public:
    std::array<std::uint8_t, 256> shadow{};
    std::array<std::uint8_t, 256> eeprom{};
    std::set<int> failingResets;
    QStringList log;
    int resets = 0;

    // The same byte in shadow and EEPROM, as after power-on.
    void store(int address, std::uint8_t value)
    {
        shadow.at(static_cast<std::size_t>(address)) = value;
        eeprom.at(static_cast<std::size_t>(address)) = value;
    }

    bool VemlinkReset() override
    {
        ++resets;
        m_phase = Phase::Idle;
        return failingResets.count(resets) == 0;
    }
    void SkipROM() override { m_phase = Phase::Command; }
    void MatchROM(int) override { m_phase = Phase::Command; }

    void SendData(std::uint8_t data) override
    {
        switch (m_phase) {
        case Phase::Command:
            m_command = data;
            m_phase = Phase::Address;
            break;
        case Phase::Address:
            m_address = data;
            runCommand();
            break;
        case Phase::Data:
            if (m_command == 0x6C)
                shadow.at(m_address) = data;
            m_address = static_cast<std::uint8_t>(m_address + 1);
            break;
        case Phase::Idle:
            break;
        }
    }

    std::uint8_t ReadData() override
    {
        if (m_phase != Phase::Data || m_command != 0x69)
            return 0xFF;
        const std::uint8_t byte = shadow.at(m_address);
        m_address = static_cast<std::uint8_t>(m_address + 1);
        return byte;
    }

private:
    enum class Phase
    {
        Idle,
        Command,
        Address,
        Data
    };

    void runCommand()
    {
        const QString address = QString::number(m_address, 16).rightJustified(2, QLatin1Char('0'));
        m_phase = Phase::Data;
        switch (m_command) {
        case 0x69:
            log << QStringLiteral("read ") + address;
            break;
        case 0x6C:
            log << QStringLiteral("write ") + address;
            break;
        case 0x48:
            log << QStringLiteral("copy ") + address;
            for (std::size_t i = m_address; i < m_address + 16u && i < 256; ++i)
                eeprom.at(i) = shadow.at(i);
            break;
        case 0xB8:
            log << QStringLiteral("recall ") + address;
            for (std::size_t i = m_address; i < m_address + 16u && i < 256; ++i)
                shadow.at(i) = eeprom.at(i);
            break;
        default:
            log << QStringLiteral("command %1").arg(m_command);
            break;
        }
    }

    Phase m_phase = Phase::Idle;
    std::uint8_t m_command = 0;
    std::uint8_t m_address = 0;
};
