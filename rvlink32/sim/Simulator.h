#pragma once

#include "RomSearch.h"
#include "SimClock.h"
#include "World.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace rvsim {

struct LoadResult
{
    bool ok = false;
    std::string error;
};

// The adapter library's state: sessions on ports, the simulated buses and their clock.
// Each operation answers with the library's result codes.
class Simulator
{
public:
    static constexpr std::size_t MaxSessions = 1024;
    static constexpr std::size_t MaxScenarioBytes = 1024 * 1024;
    static constexpr const char *ScenarioVariable = "RVLINK32_SCENARIO";

    // Builds the buses the environment describes.
    Simulator();

    std::int32_t startSession(std::int16_t portNum, std::int16_t portType, std::int32_t options);
    std::int16_t setup(std::int32_t handle);
    std::int16_t endSession(std::int32_t handle);
    std::int16_t touchReset(std::int32_t handle);
    std::int16_t touchByte(std::int32_t handle, std::int16_t outByte);
    std::int16_t vemlinkCom(std::int32_t handle, std::int16_t operation, std::int16_t speed);
    std::int16_t vemlinkLevel(std::int32_t handle, std::int16_t operation, std::int16_t newLevel);
    std::int16_t search(std::int32_t handle, bool first, bool alarmOnly);
    std::int16_t rom(std::int32_t handle, std::int16_t *rom);
    std::int16_t access(std::int32_t handle);
    std::int16_t programPulse(std::int32_t handle);

    void setManualClock(bool manual) { m_clock.setManual(manual); }
    bool advanceClock(std::int64_t milliseconds) { return m_clock.advance(milliseconds); }
    std::int64_t clockMilliseconds() const;

    // A failed load leaves every port without an adapter.
    LoadResult loadScenarioText(std::string_view text, const std::string &name);
    LoadResult loadScenarioFile(const std::string &path);
    // Empty or unset variable: the default bus. Errors also go to stderr.
    LoadResult reloadFromEnvironment();
    void powerCycle();

    World &world() { return *m_world; }

private:
    struct Session
    {
        int type = 5;
        int number = 1;
        std::uint64_t opened = 0;
        Rom rom{};
        RomSearch search;
    };

    Session *find(std::int32_t handle);
    Bus &busOf(const Session &session);
    std::int32_t newHandle();
    void install(const ScenarioSpec &spec);
    LoadResult failed(std::string error);

    SimClock m_clock;
    std::unique_ptr<World> m_world;
    std::map<std::int32_t, Session> m_sessions;
    std::int32_t m_nextHandle = 1;
    std::uint64_t m_opened = 0;
};

} // namespace rvsim
