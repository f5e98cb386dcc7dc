#pragma once

// Helpers for driving the simulated adapter through its C interface in tests.

#include "rvlink32.h"
#include "rvlink32_sim.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <vector>

namespace simbus {

using Rom = std::array<std::uint8_t, 8>;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t SkipRom = 0xCC;
constexpr std::uint8_t ReadData = 0x69;
constexpr std::uint8_t WriteData = 0x6C;
constexpr std::uint8_t CopyData = 0x48;
constexpr std::uint8_t RecallData = 0xB8;

// Loads a scenario; an empty result means it loaded.
inline QString loadScenario(const char *text)
{
    char error[512] = {};
    if (RvSimLoadScenarioText(text, "test", error, sizeof error) == 1)
        return {};
    return QString::fromUtf8(error);
}

inline QString eepromFolder()
{
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/rvlink32");
}

// Run outside ctest, a test still keeps its EEPROM files away from the user's own.
inline void usePrivateDataFolder(const QTemporaryDir &folder)
{
    if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
        qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
}

// Fresh start for every test: no stored EEPROM, a manual clock, the default bus.
inline void freshWorld()
{
    QDir(eepromFolder()).removeRecursively();
    RvSimSetManualClock(1);
    loadScenario(nullptr);
}

inline void advanceSeconds(double seconds)
{
    RvSimAdvanceClock(static_cast<std::int64_t>(seconds * 1000.0));
}

inline std::uint8_t crc8(const std::uint8_t *data, std::size_t size)
{
    std::uint8_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            const bool mix = ((crc ^ (data[i] >> bit)) & 1) != 0;
            crc = static_cast<std::uint8_t>((crc >> 1) ^ (mix ? 0x8C : 0));
        }
    }
    return crc;
}

// Fourteen hex digits in bus order, family code first; the CRC byte is filled in.
inline Rom rom(std::uint64_t busOrder)
{
    Rom bytes{};
    for (int i = 0; i < 7; ++i)
        bytes[i] = static_cast<std::uint8_t>(busOrder >> (8 * (6 - i)));
    bytes[7] = crc8(bytes.data(), 7);
    return bytes;
}

inline QString romHex(const Rom &bytes)
{
    QString text;
    for (std::uint8_t b : bytes)
        text += QString::asprintf("%02X", b);
    return text;
}

// One session on a port, ended when it goes out of scope.
class Adapter
{
public:
    explicit Adapter(std::int16_t port = 1, std::int16_t type = RV_PORT_SERIAL)
        : handle(RvExtendedStartSession(port, type, 0))
    {
    }
    ~Adapter() { RvEndSession(handle); }
    Adapter(const Adapter &) = delete;
    Adapter &operator=(const Adapter &) = delete;

    std::int16_t reset() const { return RvTouchReset(handle); }
    std::uint8_t touch(std::uint8_t out) const
    {
        return static_cast<std::uint8_t>(RvTouchByte(handle, out) & 0xFF);
    }
    Bytes readBytes(int count) const
    {
        Bytes bytes;
        for (int i = 0; i < count; ++i)
            bytes.push_back(touch(0xFF));
        return bytes;
    }

    // Reset and select: Skip ROM without a ROM, else match through the library.
    bool select(const Rom *target = nullptr) const
    {
        if (target == nullptr) {
            const std::int16_t answer = reset();
            if (answer != RV_RESET_PRESENCE && answer != RV_RESET_ALARMING_PRESENCE)
                return false;
            touch(SkipRom);
            return true;
        }
        std::int16_t words[8];
        for (int i = 0; i < 8; ++i)
            words[i] = (*target)[i];
        return RvRom(handle, 0, words) == 1 && RvAccess(handle, 0) == 1;
    }

    Bytes read(std::uint8_t address, int count, const Rom *target = nullptr) const
    {
        if (!select(target))
            return {};
        touch(ReadData);
        touch(address);
        return readBytes(count);
    }
    std::uint8_t readByte(std::uint8_t address, const Rom *target = nullptr) const
    {
        const Bytes bytes = read(address, 1, target);
        return bytes.empty() ? 0xFF : bytes.front();
    }
    std::int16_t readWord(std::uint8_t address, const Rom *target = nullptr) const
    {
        const Bytes bytes = read(address, 2, target);
        if (bytes.size() != 2)
            return -1;
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]));
    }
    void write(std::uint8_t address, const Bytes &bytes, const Rom *target = nullptr) const
    {
        if (!select(target))
            return;
        touch(WriteData);
        touch(address);
        for (std::uint8_t b : bytes)
            touch(b);
    }
    void command(std::uint8_t function, std::uint8_t address, const Rom *target = nullptr) const
    {
        if (!select(target))
            return;
        touch(function);
        touch(address);
    }

    Rom currentRom() const
    {
        std::int16_t words[8] = {};
        RvRom(handle, 0, words);
        Rom bytes{};
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<std::uint8_t>(words[i]);
        return bytes;
    }
    std::vector<Rom> searchAll(bool alarmOnly = false) const
    {
        std::vector<Rom> found;
        std::int16_t r = alarmOnly ? RvFirstAlarm(handle, 0) : RvFirst(handle, 0);
        while (r > 0 && found.size() < 200) {
            found.push_back(currentRom());
            r = alarmOnly ? RvNextAlarm(handle, 0) : RvNext(handle, 0);
        }
        return found;
    }

    const std::int32_t handle;
};

// Current register count after dropping the low three bits (floor division).
inline int currentCount(std::int16_t raw)
{
    return (raw - (raw & 7)) / 8;
}

} // namespace simbus
