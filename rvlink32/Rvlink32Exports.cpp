// The exported C functions: each takes the library lock and forwards to the simulator.

#include "rvlink32.h"
#include "rvlink32_sim.h"

#include "sim/Simulator.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// A C library with handles needs one process-wide state; it is created at the first call.
struct Library
{
    std::mutex mutex;
    rvsim::Simulator simulator;
};

Library &library()
{
    static Library instance;
    return instance;
}

// Runs `call` under the lock; no exception ever crosses the C boundary.
template <typename Result, typename Call> Result guarded(Result failure, Call call) noexcept
{
    try {
        Library &lib = library();
        std::lock_guard lock(lib.mutex);
        return call(lib.simulator);
    } catch (...) {
        return failure;
    }
}

void copyError(const std::string &text, char *error, int32_t errorSize)
{
    if (error == nullptr || errorSize <= 0)
        return;
    const std::size_t size = std::min(text.size(), static_cast<std::size_t>(errorSize - 1));
    std::memcpy(error, text.data(), size);
    error[size] = '\0';
}

int32_t reported(const rvsim::LoadResult &result, char *error, int32_t errorSize)
{
    copyError(result.error, error, errorSize);
    return result.ok ? 1 : 0;
}

using Sim = rvsim::Simulator;

} // namespace

extern "C" {

RVLINK32_API int32_t RVLINK32_CALL RvExtendedStartSession(int16_t portNum, int16_t portType,
                                                          int32_t options)
{
    return guarded<int32_t>(RV_ERROR_BAD_ARGUMENT,
                            [&](Sim &sim) { return sim.startSession(portNum, portType, options); });
}

RVLINK32_API int16_t RVLINK32_CALL RvSetup(int32_t handle)
{
    return guarded<int16_t>(RV_ERROR_BAD_HANDLE, [&](Sim &sim) { return sim.setup(handle); });
}

RVLINK32_API int16_t RVLINK32_CALL RvEndSession(int32_t handle)
{
    return guarded<int16_t>(RV_ERROR_BAD_HANDLE, [&](Sim &sim) { return sim.endSession(handle); });
}

RVLINK32_API int16_t RVLINK32_CALL RvTouchReset(int32_t handle)
{
    return guarded<int16_t>(RV_ERROR_BAD_HANDLE, [&](Sim &sim) { return sim.touchReset(handle); });
}

RVLINK32_API int16_t RVLINK32_CALL RvTouchByte(int32_t handle, int16_t outByte)
{
    return guarded<int16_t>(RV_ERROR_BAD_HANDLE,
                            [&](Sim &sim) { return sim.touchByte(handle, outByte); });
}

RVLINK32_API int16_t RVLINK32_CALL RvVemlinkCom(int32_t handle, int16_t operation, int16_t speed)
{
    return guarded<int16_t>(RV_ERROR_BAD_HANDLE,
                            [&](Sim &sim) { return sim.vemlinkCom(handle, operation, speed); });
}

RVLINK32_API int16_t RVLINK32_CALL RvVemlinkLevel(int32_t handle, int16_t operation,
                                                  int16_t newLevel, int16_t)
{
    return guarded<int16_t>(RV_ERROR_BAD_HANDLE, [&](Sim &sim) {
        return sim.vemlinkLevel(handle, operation, newLevel);
    });
}

RVLINK32_API int16_t RVLINK32_CALL RvFirst(int32_t handle, int32_t)
{
    return guarded<int16_t>(RV_ERROR_BAD_HANDLE,
                            [&](Sim &sim) { return sim.search(handle, true, false); });
}

RVLINK32_API int16_t RVLINK32_CALL RvNext(int32_t handle, int32_t)
{
    return guarded<int16_t>(RV_ERROR_BAD_HANDLE,
                            [&](Sim &sim) { return sim.search(handle, false, false); });
}

RVLINK32_API int16_t RVLINK32_CALL RvFirstAlarm(int32_t handle, int32_t)
{
    return guarded<int16_t>(RV_ERROR_BAD_HANDLE,
                            [&](Sim &sim) { return sim.search(handle, true, true); });
}

RVLINK32_API int16_t RVLINK32_CALL RvNextAlarm(int32_t handle, int32_t)
{
    return guarded<int16_t>(RV_ERROR_BAD_HANDLE,
                            [&](Sim &sim) { return sim.search(handle, false, true); });
}

RVLINK32_API int16_t RVLINK32_CALL RvRom(int32_t handle, int32_t, int16_t *rom)
{
    return guarded<int16_t>(RV_ERROR_BAD_HANDLE, [&](Sim &sim) { return sim.rom(handle, rom); });
}

RVLINK32_API int16_t RVLINK32_CALL RvAccess(int32_t handle, int32_t)
{
    return guarded<int16_t>(RV_ERROR_BAD_HANDLE, [&](Sim &sim) { return sim.access(handle); });
}

RVLINK32_API int16_t RVLINK32_CALL RvProgramPulse(int32_t handle)
{
    return guarded<int16_t>(RV_ERROR_BAD_HANDLE,
                            [&](Sim &sim) { return sim.programPulse(handle); });
}

RVLINK32_API int32_t RVLINK32_CALL RvSimSetManualClock(int32_t manual)
{
    return guarded<int32_t>(0, [&](Sim &sim) {
        sim.setManualClock(manual != 0);
        return 1;
    });
}

RVLINK32_API int32_t RVLINK32_CALL RvSimAdvanceClock(int64_t milliseconds)
{
    return guarded<int32_t>(0, [&](Sim &sim) { return sim.advanceClock(milliseconds) ? 1 : 0; });
}

RVLINK32_API int64_t RVLINK32_CALL RvSimClockMilliseconds(void)
{
    return guarded<int64_t>(0, [&](Sim &sim) { return sim.clockMilliseconds(); });
}

RVLINK32_API int32_t RVLINK32_CALL RvSimLoadScenarioText(const char *text, const char *name,
                                                         char *error, int32_t errorSize)
{
    return guarded<int32_t>(0, [&](Sim &sim) {
        const std::string label = name != nullptr && *name != '\0' ? name : "scenario";
        return reported(sim.loadScenarioText(text != nullptr ? text : "", label), error, errorSize);
    });
}

RVLINK32_API int32_t RVLINK32_CALL RvSimLoadScenarioFile(const char *path, char *error,
                                                         int32_t errorSize)
{
    return guarded<int32_t>(0, [&](Sim &sim) {
        if (path == nullptr)
            return reported(sim.loadScenarioText("", "scenario"), error, errorSize);
        return reported(sim.loadScenarioFile(path), error, errorSize);
    });
}

RVLINK32_API int32_t RVLINK32_CALL RvSimReloadFromEnvironment(char *error, int32_t errorSize)
{
    return guarded<int32_t>(
        0, [&](Sim &sim) { return reported(sim.reloadFromEnvironment(), error, errorSize); });
}

RVLINK32_API int32_t RVLINK32_CALL RvSimPowerCycle(void)
{
    return guarded<int32_t>(0, [&](Sim &sim) {
        sim.powerCycle();
        return 1;
    });
}

} // extern "C"
