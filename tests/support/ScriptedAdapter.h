/*
 * Declares the scripted adapter: the public fields are the script a test sets up before use plus
 * the log it reads afterwards, while the private fields hold the session table, search position
 * and current ROM that the Rv calls share. Loading depends on loadable alone; the reported load
 * error and library name are fixed texts.
 */
#pragma once

#include "AdapterApi.h"

#include <QStringList>

#include <deque>
#include <map>
#include <utility>
#include <vector>

// An adapter library stand-in: per-port RvSetup answers, a scripted bus, and a log of
// every call so tests can check the exact order of operations.
class ScriptedAdapter : public AdapterApi
{
public:
    // ensureLoaded returns this, so false lets a test see the load failure path with loadError's
    // fixed text.
    bool loadable = true;
    // Keyed by type first, although RvExtendedStartSession takes the port number first.
    std::map<std::pair<int, int>, std::int16_t> setupAnswers; // (type, port) -> RvSetup
    // Returned by every RvTouchReset, whatever the handle.
    std::int16_t resetAnswer = 1;
    std::vector<std::array<std::int16_t, 8>> roms; // found by RvFirst/RvNext in order
    // When true, roms is ignored and each search step finds a fixed ROM.
    bool endlessSearch = false;
    std::deque<std::int16_t> touchAnswers; // answers to RvTouchByte; 0xFF when empty
    // Returned by every RvRom write; the written ROM becomes current even when this reports
    // failure.
    std::int16_t romSetAnswer = 1;
    // Returned by every RvVemlinkCom, whatever operation and speed are passed.
    std::int16_t speedAnswer = 0;
    // One line per Rv call in call order, with arguments and, for some calls, the answer after
    // "=".
    QStringList calls;

    // Calls whose text starts with prefix.
    QStringList callsStartingWith(const QString &prefix) const;

    bool ensureLoaded() override { return loadable; }
    QString loadError() const override { return QStringLiteral("file not found"); }
    QString libraryName() const override { return QStringLiteral("librvlink32.so"); }

    std::int32_t RvExtendedStartSession(std::int16_t portNum, std::int16_t portType,
                                        std::int32_t options) override;
    std::int16_t RvSetup(std::int32_t handle) override;
    std::int16_t RvEndSession(std::int32_t handle) override;
    std::int16_t RvTouchReset(std::int32_t handle) override;
    std::int16_t RvTouchByte(std::int32_t handle, std::int16_t outByte) override;
    std::int16_t RvVemlinkCom(std::int32_t handle, std::int16_t operation,
                              std::int16_t speed) override;
    std::int16_t RvVemlinkLevel(std::int32_t handle, std::int16_t operation, std::int16_t newLevel,
                                std::int16_t primeFor) override;
    std::int16_t RvFirst(std::int32_t handle, std::int32_t state) override;
    std::int16_t RvNext(std::int32_t handle, std::int32_t state) override;
    std::int16_t RvFirstAlarm(std::int32_t handle, std::int32_t state) override;
    std::int16_t RvNextAlarm(std::int32_t handle, std::int32_t state) override;
    std::int16_t RvRom(std::int32_t handle, std::int32_t state,
                       std::array<std::int16_t, 8> &rom) override;
    std::int16_t RvAccess(std::int32_t handle, std::int32_t state) override;
    std::int16_t RvProgramPulse(std::int32_t handle) override;

private:
    std::int16_t searchStep(bool first);

    // Handles start at 100 and only grow.
    std::int32_t m_nextHandle = 100;
    // Open sessions: handle to (portType, portNum), read by RvSetup and dropped by RvEndSession.
    std::map<std::int32_t, std::pair<int, int>> m_sessions;
    std::size_t m_searchPos = 0;
    // Zero until a search finds something, so an RvRom read before any search returns eight zeros.
    std::array<std::int16_t, 8> m_current{};
};
