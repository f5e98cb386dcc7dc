#pragma once

#include "VemlinkBus.h"
#include "rvlink32_sim.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>

// The device layer straight on the simulated adapter library, serial port 1.
class SimulatedBus : public VemlinkBus
{
public:
    SimulatedBus() : m_handle(RvExtendedStartSession(1, RV_PORT_SERIAL, 0)) {}
    ~SimulatedBus() override { RvEndSession(m_handle); }
    SimulatedBus(const SimulatedBus &) = delete;
    SimulatedBus &operator=(const SimulatedBus &) = delete;

    bool VemlinkReset() override
    {
        const auto answer = RvTouchReset(m_handle);
        return answer == RV_RESET_PRESENCE || answer == RV_RESET_ALARMING_PRESENCE;
    }
    void SkipROM() override { RvTouchByte(m_handle, 0xCC); }
    void MatchROM(int) override { QFAIL("only Skip ROM is used here"); }
    void SendData(std::uint8_t data) override { RvTouchByte(m_handle, data); }
    std::uint8_t ReadData() override
    {
        return static_cast<std::uint8_t>(RvTouchByte(m_handle, 0xFF) & 0xFF);
    }

private:
    std::int32_t m_handle;
};

// The simulated board for a test: on the manual clock, its saved boards (EEPROM) kept in the
// test's own data folder.
namespace SimulatedBoard {

// Once per test program; `data` is the folder used when the environment names none.
inline void useManualClock(const QTemporaryDir &data)
{
    if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    RvSimSetManualClock(1);
}

// Before each test: every board is one never seen before.
inline void forgetSavedBoards()
{
    QDir(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/rvlink32")).removeRecursively();
}

} // namespace SimulatedBoard
